/*
 * Checks that the text writer, which converts a document to UTF-8 in runs of UTF-16 units and
 * encrypts the result in pieces, writes exactly the bytes that one encryption of the whole
 * digest-plus-document buffer gives. Each case puts a surrogate pair, a lone surrogate, a
 * multi-byte letter or the end of the text at or next to a run or piece boundary. sealedAtOnce
 * builds the expected bytes, and the file is then read back. A second suite repeats one straddling
 * case over other ciphers.
 */
#include <QTemporaryDir>

#include "CryptTestSupport.h"
#include "cipher/SHA1.h"
#include "support/RowNames.h"

namespace {

using support::PrintTo;

// The writer converts this many UTF-16 units at a time and encrypts 256 KiB pieces.
constexpr qsizetype kUnits = 32 * 1024;
// With 32768 units per run and 262144 bytes per piece, the 40 digest bytes that come before the
// document move every piece boundary 40 bytes earlier in the document.
constexpr qsizetype kPiece = 256 * 1024;
// Length of the hex digest text written before the document; SameInputGivesIdenticalFiles checks
// that the file is exactly this much longer than the UTF-8 document.
constexpr qsizetype kDigestText = 40;

const QChar kHigh(char16_t(0xD83D));  // U+1F600 in two units
const QChar kLow(char16_t(0xDE00));

struct ChunkCase {
    const char* label;
    QString document;
};

QString ascii(qsizetype n) {
    QString text(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) {
        text[i] = QChar(char16_t(u'a' + i % 26));
    }
    return text;
}

// Puts the pair's high unit at index firstUnit and pads with letters up to total units;
// pairAt(32767, 32778) makes the high unit the last in the first run and the low unit the first in
// the second, followed by 9 letters.
QString pairAt(qsizetype firstUnit, qsizetype total) {
    return ascii(firstUnit) + kHigh + kLow + ascii(total - firstUnit - 2);
}

std::vector<ChunkCase> chunkCases() {
    // Text whose UTF-8 plus the digest text ends `delta` bytes from a piece boundary.
    const auto aroundPiece = [](qsizetype pieces, qsizetype delta) {
        // For one piece and delta -1 this is 262103 letters, whose 262103 UTF-8 bytes plus 40
        // digest bytes make 262143, one byte short of the piece.
        return ascii(pieces * kPiece - kDigestText + delta);
    };
    return {
        {"pair_straddles_first_chunk", pairAt(kUnits - 1, kUnits + 10)},
        {"pair_straddles_second_chunk", pairAt(2 * kUnits - 1, 2 * kUnits + 1)},
        {"pair_ends_first_chunk", pairAt(kUnits - 2, kUnits + 5)},
        {"pair_is_the_last_units", pairAt(kUnits - 1, kUnits + 1)},
        {"chunk_minus_one", ascii(kUnits - 1)},
        {"one_chunk", ascii(kUnits)},
        {"chunk_plus_one", ascii(kUnits + 1)},
        {"two_chunks", ascii(2 * kUnits)},
        {"three_byte_letters", QString(u'€').repeated(3 * kUnits + 7)},
        {"polish_letters", QStringLiteral("Zażółć gęślą jaźń\r\n").repeated(20000)},
        {"piece_minus_one", aroundPiece(1, -1)},
        {"one_piece", aroundPiece(1, 0)},
        {"piece_plus_one", aroundPiece(1, 1)},
        {"two_pieces_plus_seven", aroundPiece(2, 7)},
        {"lone_high_ends_chunk", ascii(kUnits - 1) + kHigh + ascii(5)},
        {"lone_low_starts_chunk", ascii(kUnits) + kLow + ascii(5)},
        {"lone_high_ends_text", ascii(kUnits - 1) + kHigh},
    };
}

// What the file must hold: digest text and UTF-8 document encrypted in one call.
QByteArray sealedAtOnce(const char* cipherName, const QString& document, const QString& password) {
    TDYXCrypt crypt;
    // Digest text and UTF-8 bytes are joined before a single Encrypt call, so any chaining runs
    // across the join as it must in the writer's file.
    QByteArray plain = crypt.HashText(document, static_cast<THash*>(nullptr), false).toLatin1() +
                       document.toUtf8();
    const auto cipher = cipherNamed(cipherName);
    cipher->InitStr(password, hashClassOf<TSHA1>());
    cipher->Encrypt(plain.constData(), plain.data(), static_cast<std::size_t>(plain.size()));
    return plain;
}

// A valid high-low pair is skipped as a unit; any other surrogate, including a high unit at the
// very end, counts as lone.
bool hasLoneSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (text.at(i).isSurrogate()) {
            return true;
        }
    }
    return false;
}

class SealedTextChunksTest : public testing::TestWithParam<ChunkCase> {
  protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("TABLE.dyx")); }
};

TEST_P(SealedTextChunksTest, PiecesSealLikeOneBuffer) {
    ASSERT_TRUE(dir.isValid());
    const QString& document = GetParam().document;
    const QString password = QStringLiteral("mundivo");
    TDYXCrypt crypt;
    crypt.EncryptTextToFile(document, path(), password, QStringLiteral("blowfish"));
    const QByteArray written = support::readFile(path());
    EXPECT_TRUE(written == sealedAtOnce("blowfish", document, password));
    // A lone surrogate has no UTF-8 form, so such a document cannot come back unchanged, and only
    // the written bytes are compared.
    if (!hasLoneSurrogate(document)) {
        EXPECT_TRUE(crypt.DecryptTextFromFile(path(), password, QStringLiteral("blowfish")) ==
                    document);
    }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, SealedTextChunksTest, testing::ValuesIn(chunkCases()),
                         support::rowName);

// Ciphers with other block sizes, and one without blocks, continue their chain the same way.
class SealedTextCiphersTest : public testing::TestWithParam<const char*> {};

TEST_P(SealedTextCiphersTest, PiecesSealLikeOneBuffer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("TABLE.dyx"));
    // The high unit ends the first run, and the 524291 units, almost all ASCII, give 524333 plain
    // bytes, so the text also runs past two pieces of 262144.
    const QString document = pairAt(kUnits - 1, 2 * kPiece + 3);
    const QString password = QStringLiteral("pw");
    const auto cipher = cipherNamed(GetParam());
    TDYXCrypt crypt;
    // The cipher object is passed directly here, while the first suite names its cipher by text.
    crypt.EncryptTextToFile(document, path, password, cipher.get());
    EXPECT_TRUE(support::readFile(path) == sealedAtOnce(GetParam(), document, password));
    EXPECT_TRUE(crypt.DecryptTextFromFile(path, password, cipher.get()) == document);
}

INSTANTIATE_TEST_SUITE_P(Ciphers, SealedTextCiphersTest,
                         testing::Values("rijndael", "twofish", "des", "rc4"), support::rowName);

}  // namespace
