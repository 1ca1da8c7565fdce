/*
 * Tests the Base64 helpers of TDYXUtils and utils::base64 against a reference encoder written in
 * this file. Encoding is checked for its line layout, a CRLF after every 76 characters, over many
 * lengths, and each text is decoded back through both the stream path and the byte path. Decoding
 * is checked to skip every character outside the alphabet and to keep the bytes that a short last
 * group completes. Text conversions run under ANSI and OEM code pages set in each test; the
 * CodePagesFixed fixture puts the earlier pages back in its destructor, and file tests write into
 * the fixture's temporary folder.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QTemporaryDir>
#include <ostream>
#include <vector>

#include "TestFiles.h"
#include "platform/CodePages.h"
#include "platform/Exception.h"
#include "utils/Base64.h"
#include "utils/DYXUtils.h"

namespace {

// A byte pattern that differs with the length, so no two lengths share their text.
QByteArray sample(qsizetype length) {
    QByteArray bytes(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i) {
        // Mixes the length into every byte, so texts of different lengths differ; for example,
        // length 1 gives (0 + 7 + 3) & 0xFF = 10.
        bytes[i] = static_cast<char>((i * 151 + length * 7 + 3) & 0xFF);
    }
    return bytes;
}

// The RFC 4648 encoding written out bit by bit, without line breaks.
QByteArray referenceBase64(const QByteArray& bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        // n is 3 for every group except possibly the last, which may hold 1 or 2 bytes.
        const qsizetype n = std::min<qsizetype>(3, bytes.size() - i);
        quint32 group = 0;
        for (qsizetype k = 0; k < 3; ++k) {
            // Packs up to three bytes into 24 bits, with missing bytes as zero.
            group = group << 8 | (k < n ? static_cast<quint8>(bytes[i + k]) : 0);
        }
        for (qsizetype k = 0; k < 4; ++k) {
            // Character k is written while k <= n: one byte gives two characters and "==", two
            // bytes give three characters and "=". For example, "f" packs to 0x660000 and writes
            // Zg==.
            out.append(k <= n ? kAlphabet[group >> (18 - 6 * k) & 0x3F] : '=');
        }
    }
    return out;
}

QByteArray decodedByStream(const QString& text) {
    const std::unique_ptr<QBuffer> stream = TDYXUtils::Base64Stream(text);
    // The returned buffer must already be open and at position 0, so readAll gives the whole
    // decoded data.
    EXPECT_TRUE(stream->isOpen());
    EXPECT_EQ(stream->pos(), 0);
    return stream->readAll();
}

// Code pages chosen per test and the previous ones back afterwards.
class CodePagesFixed : public ::testing::Test {
  protected:
    // Saves both code pages before any test body changes them; the destructor writes them back.
    CodePagesFixed() : ansi_(platform::ansiCodePage()), oem_(platform::oemCodePage()) {}
    ~CodePagesFixed() override { platform::setSystemCodePages(ansi_, oem_); }
    // ASSERT in SetUp stops the test if the temporary folder could not be made.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;

  private:
    int ansi_;
    int oem_;
};

class Base64 : public CodePagesFixed {};

}  // namespace

TEST(Base64Layout, EveryLengthUpTo200BreaksLinesAfter76CharactersAndRoundTrips) {
    std::vector<qsizetype> lengths;
    for (qsizetype n = 0; n <= 200; ++n) {
        lengths.push_back(n);
    }
    // 57 bytes make one 76-character line, so 57 * 20 ends exactly on a line and one byte more
    // starts a new one.
    lengths.insert(lengths.end(), {57 * 20, 57 * 20 + 1});
    for (const qsizetype n : lengths) {
        SCOPED_TRACE(n);
        const QByteArray bytes = sample(n);
        QBuffer in;
        in.setData(bytes);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QString text = TDYXUtils::StreamToBase64(in);

        const QByteArray plain = referenceBase64(bytes);
        QByteArray expected;
        // Builds the expected layout: a CRLF after each full 76-character line, the last one
        // included when it is full, and none after a partial tail. For example, n = 56 still makes
        // 19 groups, (56 + 2) / 3 = 19, the last padded, so it ends with a CRLF just as n = 57
        // does.
        for (qsizetype at = 0; at < plain.size(); at += 76) {
            expected += plain.mid(at, 76);
            if (plain.size() - at >= 76) {
                expected += "\r\n";
            }
        }
        ASSERT_EQ(text.toLatin1(), expected);
        // 19 groups of three bytes fill a line, the last of them padded or not.
        ASSERT_EQ(text.endsWith(QStringLiteral("\r\n")), n > 0 && (n + 2) / 3 % 19 == 0);

        // Decoding is checked twice: through the QString stream and through the byte overload,
        // whose buffer data is compared directly.
        ASSERT_EQ(decodedByStream(text), bytes);
        ASSERT_EQ(TDYXUtils::Base64Stream(text.toLatin1())->data(), bytes);
    }
}

TEST(Base64Layout, FullAndOverflowingLines) {
    struct Case {
        qsizetype length;
        qsizetype characters;  // without line breaks
        QList<qsizetype> breaksAfter;
        bool endsWithBreak;
    };
    // 57 bytes fill one line exactly; 58 add a padded four-character group after the break; 76
    // bytes make 26 groups, 104 characters, with one break; 114 bytes fill two lines, and the
    // second break sits at 154 because the first CRLF shifts it by two.
    for (const Case& c : {Case{57, 76, {76}, true}, Case{58, 80, {76}, false},
                          Case{76, 104, {76}, false}, Case{114, 152, {76, 154}, true}}) {
        SCOPED_TRACE(c.length);
        const QByteArray text = utils::base64::encodeLines(sample(c.length));
        QList<qsizetype> breaks;
        for (qsizetype at = text.indexOf("\r\n"); at >= 0; at = text.indexOf("\r\n", at + 2)) {
            breaks.append(at);
        }
        EXPECT_EQ(breaks, c.breaksAfter);
        // The total length is the bare characters plus two for each CRLF.
        EXPECT_EQ(text.size(), c.characters + 2 * breaks.size());
        EXPECT_EQ(text.endsWith("\r\n"), c.endsWithBreak);
    }
    const QByteArray of58 = utils::base64::encodeLines(sample(58));
    EXPECT_TRUE(of58.endsWith("=="));
    // After 76 characters and the CRLF, 78 in all, only the group of the 58th byte is left: two
    // characters and "==".
    EXPECT_EQ(of58.mid(78).size(), 4);
}

TEST(Base64Decoding, SkipsEverythingOutsideTheAlphabet) {
    const QByteArray bytes = sample(150);
    const QByteArray plain = referenceBase64(bytes);
    struct Noise {
        const char* label;
        QByteArray inserted;
    };
    for (const Noise& noise :
         {Noise{"crlf", "\r\n"}, Noise{"lf", "\n"}, Noise{"cr", "\r"}, Noise{"blanks", "  "},
          Noise{"tab", "\t"}, Noise{"equals_signs", "=="}, Noise{"punctuation", "*.-_!"},
          Noise{"high_bytes", "\xA0\xFF\x80"}}) {
        SCOPED_TRACE(noise.label);
        // Noise goes at the start and after every 1, 3, 4 or 76 characters, so it falls both
        // inside four-character groups and between them.
        for (const int every : {1, 3, 4, 76}) {
            QByteArray noisy = noise.inserted;
            for (qsizetype at = 0; at < plain.size(); at += every) {
                noisy += plain.mid(at, every) + noise.inserted;
            }
            EXPECT_EQ(utils::base64::decodeSkipping(noisy), bytes) << every;
            EXPECT_EQ(TDYXUtils::Base64Stream(noisy)->data(), bytes) << every;
        }
    }
}

TEST(Base64Decoding, AnIncompleteLastGroupGivesTheBytesItCompletes) {
    struct Case {
        const char* text;
        QByteArray bytes;
    };
    // Characters are gathered four at a time into three bytes. A tail of two or three characters
    // still gives one or two bytes, while a single leftover character gives none, as "Y" and
    // "YWJjZ" show.
    for (const Case& c :
         {Case{"", ""}, Case{"Y", ""}, Case{"YQ", "a"}, Case{"YWI", "ab"}, Case{"YWJj", "abc"},
          Case{"YWJjZ", "abc"}, Case{"YWJjZA", "abcd"}, Case{"YQ==YWJj", "a\x06\x16&"},
          Case{"====", ""}, Case{"\r\n \r\n", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utils::base64::decodeSkipping(c.text), c.bytes);
    }
    // Padding inside the text is skipped like any other foreign character.
    EXPECT_EQ(utils::base64::decodeSkipping("YQ==YWJj"), utils::base64::decodeSkipping("YQYWJj"));
}

TEST_F(Base64, TextsTravelThroughTheAnsiCodePage) {
    // 1250 becomes the ANSI page and 852 the OEM page; Base64StrEnc encodes the text's bytes in
    // the ANSI page, so each letter below is one byte.
    platform::setSystemCodePages(1250, 852);
    EXPECT_EQ(TDYXUtils::Base64StrEnc(QStringLiteral("abc")), QStringLiteral("YWJj"));
    EXPECT_EQ(TDYXUtils::Base64StrEnc(QString()), QString());
    for (const char* rfc : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
        EXPECT_EQ(TDYXUtils::Base64StrEnc(QString::fromLatin1(rfc)).toLatin1(),
                  referenceBase64(rfc));
    }
    // z a ż ó ł ć in Windows-1250: 7A 61 BF F3 B3 E6.
    const QString polish = QStringLiteral("zażółć");
    EXPECT_EQ(TDYXUtils::Base64StrEnc(polish), QStringLiteral("emG/87Pm"));
    // Decoding reads the bytes as UTF-8, so the single-byte Windows-1250 letters do not come back
    // as the same text.
    EXPECT_NE(TDYXUtils::Base64Str(TDYXUtils::Base64StrEnc(polish)), polish);
    platform::setSystemCodePages(1252, 437);
    // Only ó is in Windows-1252; the rest become "?".
    EXPECT_EQ(TDYXUtils::Base64StrEnc(polish), QString::fromLatin1(referenceBase64("za?\xF3??")));

    const QString ascii = QStringLiteral("Faktura 12/2017: 1 234,50 zl; <ok> & \"done\"!");
    // Plain ASCII is the same in both encodings, so it round-trips.
    EXPECT_EQ(TDYXUtils::Base64Str(TDYXUtils::Base64StrEnc(ascii)), ascii);
    const QString longAscii = ascii.repeated(9);
    const QString encoded = TDYXUtils::Base64StrEnc(longAscii);
    // Nine copies are far longer than 57 bytes, so the encoding holds line breaks, and decoding
    // must give the same text with or without them.
    ASSERT_TRUE(encoded.contains(QStringLiteral("\r\n")));
    EXPECT_EQ(TDYXUtils::Base64Str(encoded), longAscii);
    EXPECT_EQ(TDYXUtils::Base64Str(QString(encoded).remove(QStringLiteral("\r\n"))), longAscii);
}

TEST_F(Base64, DecodedTextIsReadAsUtf8) {
    EXPECT_EQ(
        TDYXUtils::Base64Str(QString::fromLatin1(referenceBase64("za\xC5\xBC\xC3\xB3\xC5\x82"))),
        QStringLiteral("zażół"));
    // A lone continuation byte and a cut sequence come back as replacement characters.
    EXPECT_EQ(TDYXUtils::Base64Str(QString::fromLatin1(referenceBase64("a\x80"
                                                                       "b\xC5"))),
              QStringLiteral("a\uFFFDb\uFFFD"));
    EXPECT_EQ(TDYXUtils::Base64Str(QString()), QString());
    // Characters the ANSI page cannot hold become "?", which is no Base64 character.
    EXPECT_EQ(TDYXUtils::Base64Str(QStringLiteral("YW€Jj")), QStringLiteral("abc"));
    // The stream path skips ą and ż as well, since neither is in the alphabet, and decodes only
    // YWJj.
    EXPECT_EQ(decodedByStream(QStringLiteral("ąYWJjż")), QByteArray("abc"));
}

TEST_F(Base64, StreamsMustStandAtTheirStart) {
    QBuffer empty;
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    // An empty open stream gives empty text rather than an error.
    EXPECT_EQ(TDYXUtils::StreamToBase64(empty), QString());

    QBuffer moved;
    moved.setData("abcdef");
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    ASSERT_TRUE(moved.seek(2));
    // A stream that is not at position 0 raises EInOutError rather than encoding from where it
    // stands.
    EXPECT_THROW(TDYXUtils::StreamToBase64(moved), platform::EInOutError);

    QBuffer closed;
    closed.setData("abc");
    // A stream that was never opened raises too.
    EXPECT_THROW(TDYXUtils::StreamToBase64(closed), platform::EInOutError);
}

TEST_F(Base64, FilesToBase64) {
    const QByteArray bytes = sample(1000);
    writeBytes(path(QStringLiteral("in.bin")), bytes);
    const QString text = TDYXUtils::FileToBase64(path(QStringLiteral("in.bin")));
    // 1000 bytes make 334 groups and 1336 characters: 17 full lines, each ending in a CRLF, and a
    // tail of 44 characters without one.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1336 / 76);
    EXPECT_EQ(decodedByStream(text), bytes);

    writeBytes(path(QStringLiteral("empty.bin")), QByteArray());
    // An empty file gives empty text, while a missing file raises.
    EXPECT_EQ(TDYXUtils::FileToBase64(path(QStringLiteral("empty.bin"))), QString());
    EXPECT_THROW(TDYXUtils::FileToBase64(path(QStringLiteral("missing.bin"))),
                 platform::EInOutError);
}

TEST_F(Base64, DecodedFilesAreWrittenOnlyWhenThereAreBytes) {
    const QString file = path(QStringLiteral("out.bin"));
    // Texts with no Base64 characters decode to nothing, so both writers return false and leave
    // the existing file as it was.
    for (const QString& nothing : {QString(), QStringLiteral("\r\n"), QStringLiteral("==")}) {
        writeBytes(file, "keep me");
        EXPECT_FALSE(TDYXUtils::Base64StreamToFile(nothing, file));
        EXPECT_FALSE(TDYXUtils::Base64StreamBytesToFile(nothing.toLatin1(), file));
        EXPECT_EQ(readBytes(file), QByteArray("keep me"));
    }
    // No file is created for empty input either.
    EXPECT_FALSE(TDYXUtils::Base64StreamToFile(QString(), path(QStringLiteral("never.bin"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("never.bin"))));

    writeBytes(file, sample(300));
    // A file that held 300 bytes ends up with exactly the four decoded bytes, so writing truncates
    // it.
    EXPECT_TRUE(TDYXUtils::Base64StreamToFile(QStringLiteral("YWJj\r\nZA=="), file));
    EXPECT_EQ(readBytes(file), QByteArray("abcd"));
    EXPECT_TRUE(TDYXUtils::Base64StreamBytesToFile(utils::base64::encodeLines(sample(200)), file));
    EXPECT_EQ(readBytes(file), sample(200));

    // A target folder that does not exist raises rather than returning false.
    EXPECT_THROW(TDYXUtils::Base64StreamToFile(QStringLiteral("YWJj"),
                                               path(QStringLiteral("no/such/folder/x.bin"))),
                 platform::EInOutError);
}

TEST_F(Base64, BytesAndTextsGoStraightToFiles) {
    const QString file = path(QStringLiteral("raw.bin"));
    writeBytes(file, "old content");
    // Unlike the Base64 writers, StreamBytesToFile writes even empty data, returns true and leaves
    // the file empty.
    EXPECT_TRUE(TDYXUtils::StreamBytesToFile(QByteArray(), file));
    EXPECT_EQ(readBytes(file), QByteArray());
    EXPECT_TRUE(TDYXUtils::StreamBytesToFile(sample(256), file));
    EXPECT_EQ(readBytes(file), sample(256));

    platform::setSystemCodePages(1250, 852);
    const QString text = QStringLiteral("zażółć €\U0001F600");
    EXPECT_TRUE(TDYXUtils::StringBytesToFile(text, file));
    // Under page 1250 each UTF-16 unit becomes one byte: the letters map to their 1250 bytes, € to
    // 0x80, and the emoji's two surrogates to two "?". So the file is 10 bytes, the same as the
    // QString's size.
    EXPECT_EQ(readBytes(file), QByteArray("za\xBF\xF3\xB3\xE6 \x80??"));
    EXPECT_EQ(readBytes(file).size(), text.size());
    EXPECT_TRUE(TDYXUtils::StringBytesToFile(QString(), file));
    EXPECT_EQ(readBytes(file), QByteArray());

    EXPECT_THROW(TDYXUtils::StreamBytesToFile("x", path(QStringLiteral("no/such/x.bin"))),
                 platform::EInOutError);
    EXPECT_THROW(TDYXUtils::StringBytesToFile(QStringLiteral("x"), path(QStringLiteral("no/x"))),
                 platform::EInOutError);
}
