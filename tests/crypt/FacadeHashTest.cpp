/*
 * Checks the facade's hashing and text sealing against OpenSSL digests. Text hashes are taken over
 * UTF-16LE bytes, or over ANSI bytes under a fixture that fixes the system code pages. File hashes
 * cover empty, one-byte and multi-block files. The sealed-text format is rebuilt by hand from
 * Blowfish in 8-bit CFB and compared through its Base64 form.
 */
#include <QTemporaryDir>
#include <openssl/evp.h>

#include "CryptTestSupport.h"
#include "cipher/Blowfish.h"
#include "cipher/SHA1.h"
#include "cipher/pack/MD5.h"
#include "cipher/pack/SHA512.h"
#include "platform/CodePages.h"

namespace {

// The independent oracle.
QByteArray opensslDigest(const EVP_MD* md, const QByteArray& data) {
    // EVP_MAX_MD_SIZE holds any digest OpenSSL returns; size receives the actual length, so the
    // result is cut to that digest's own length.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.constData(), static_cast<std::size_t>(data.size()), digest, &size, md,
                   nullptr) != 1) {
        ADD_FAILURE() << "EVP_Digest failed";
    }
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(size));
}

QString upperHex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// Writes each UTF-16 code unit as two bytes, low byte first, so "abc" gives 61 00 62 00 63 00.
QByteArray utf16Le(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xff));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

const QString kPolish = QStringLiteral("Zażółć gęślą jaźń");
// The same text in code page 1250.
const QByteArray kPolish1250 = QByteArray::fromHex("5a61bff3b3e62067ea9c6cb9206a619ff1");

class AnsiPage : public testing::Test {
  protected:
    void SetUp() override {
        // The code pages are process-wide, so the previous pair is saved here and restored in
        // TearDown.
        saved_ = {platform::ansiCodePage(), platform::oemCodePage()};
        platform::setSystemCodePages(1250, 852);
    }
    void TearDown() override { platform::setSystemCodePages(saved_.first, saved_.second); }

  private:
    std::pair<int, int> saved_;
};

using HashTextTest = AnsiPage;

TEST_F(HashTextTest, HashesUtf16OrAnsiBytes) {
    TDYXCrypt crypt;
    // A null hash object selects SHA-1. The last argument false hashes the UTF-16LE bytes, and
    // true hashes the text in the ANSI code page.
    EXPECT_EQ(crypt.HashText(QStringLiteral("abc"), static_cast<THash*>(nullptr), false),
              upperHex(opensslDigest(EVP_sha1(), QByteArray::fromHex("610062006300"))));
    EXPECT_EQ(crypt.HashText(kPolish, static_cast<THash*>(nullptr), false),
              upperHex(opensslDigest(EVP_sha1(), utf16Le(kPolish))));
    EXPECT_EQ(crypt.HashText(kPolish, QStringLiteral("SHA512"), true),
              upperHex(opensslDigest(EVP_sha512(), kPolish1250)));
    TSHA384 sha384;
    EXPECT_EQ(crypt.HashText(kPolish, &sha384, false),
              upperHex(opensslDigest(EVP_sha384(), utf16Le(kPolish))));
    // The caller's hash object is left uninitialised after use.
    EXPECT_FALSE(sha384.Initialized());
}

TEST_F(HashTextTest, ShortcutsHashAnsiBytes) {
    // ASCII input gives the same bytes in any such page, so a fixed SHA-1 value serves; the other
    // shortcuts are checked against code page 1250 bytes.
    EXPECT_EQ(TDYXCrypt::SHA1(QStringLiteral("abc")),
              QStringLiteral("A9993E364706816ABA3E25717850C26C9CD0D89D"));
    EXPECT_EQ(TDYXCrypt::MD5(kPolish), upperHex(opensslDigest(EVP_md5(), kPolish1250)));
    EXPECT_EQ(TDYXCrypt::SHA2(kPolish), upperHex(opensslDigest(EVP_sha256(), kPolish1250)));
    EXPECT_EQ(TDYXCrypt::SHA2(QString()), upperHex(opensslDigest(EVP_sha256(), {})));
    EXPECT_EQ(TDYXCrypt::GHashText(kPolish, QStringLiteral("md5"), false),
              upperHex(opensslDigest(EVP_md5(), utf16Le(kPolish))));
    // An MD5 digest is 16 bytes, written as 32 hex digits, even for empty input.
    EXPECT_EQ(TDYXCrypt::MD5(QString()).size(), 32);
}

class HashFileTest : public testing::Test {
  protected:
    QString write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        support::writeFile(path, bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(HashFileTest, HashesTheWholeFile) {
    ASSERT_TRUE(dir.isValid());
    // Three whole 8192-byte blocks plus 5 bytes, so the file does not end on an 8192-byte
    // boundary; i * 31 truncated to char gives varied bytes.
    QByteArray big(3 * 8192 + 5, '\0');
    for (int i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>(i * 31);
    }
    for (const QByteArray& content : {QByteArray(), QByteArray("x"), big}) {
        SCOPED_TRACE(content.size());
        const QString path = write("f.bin", content);
        TDYXCrypt crypt;
        // HashFileBytes returns the raw digest, while HashFile and the File shortcuts return
        // upper-case hex.
        EXPECT_EQ(crypt.HashFileBytes(path, static_cast<THash*>(nullptr)),
                  opensslDigest(EVP_sha1(), content));
        EXPECT_EQ(crypt.HashFileBytes(path, QStringLiteral("sha256")),
                  opensslDigest(EVP_sha256(), content));
        EXPECT_EQ(crypt.HashFile(path, QStringLiteral("MD5")),
                  upperHex(opensslDigest(EVP_md5(), content)));
        EXPECT_EQ(TDYXCrypt::SHA1File(path), upperHex(opensslDigest(EVP_sha1(), content)));
        EXPECT_EQ(TDYXCrypt::MD5File(path), upperHex(opensslDigest(EVP_md5(), content)));
    }
}

TEST_F(HashFileTest, MissingFileRaisesAndLeavesTheHashBurned) {
    ASSERT_TRUE(dir.isValid());
    TDYXCrypt crypt;
    TMD5 md5;
    // Even when the file cannot be opened, the caller's hash is left uninitialised.
    EXPECT_THROW(crypt.HashFile(dir.filePath(QStringLiteral("none")), &md5), platform::EInOutError);
    EXPECT_FALSE(md5.Initialized());
    EXPECT_THROW(TDYXCrypt::SHA1File(dir.filePath(QStringLiteral("none"))), platform::EInOutError);
}

// The text operations' output rebuilt from its parts: Base64 of the 8-bit CFB encryption, from
// the vector E(0), of the UTF-16LE sealed text, under the SHA-1 of the password.
QString expectedSealedText(const QString& text, const QString& password) {
    // Trace for the text "A": the key is the 20-byte SHA-1 of the UTF-16LE password. The 40 hex
    // digits of the text's SHA-1 plus "A" make 41 characters, or 82 bytes, which Base64 writes as
    // 112 characters.
    const QByteArray key = opensslDigest(EVP_sha1(), utf16Le(password));
    TBlowfish blowfish;
    blowfish.Init(bytesOf(key), bitsOf(key));
    std::uint8_t cv[8] = {};
    blowfish.EncryptECB(cv, cv);
    const QString digest = upperHex(opensslDigest(EVP_sha1(), utf16Le(text)));
    QByteArray data = utf16Le(digest + text);
    // Each byte is XORed with the first byte of the encrypted register. The register then shifts
    // left one byte and takes in the cipher byte, which is 8-bit CFB.
    for (char& byte : data) {
        std::uint8_t stream[8];
        blowfish.EncryptECB(cv, stream);
        byte = static_cast<char>(byte ^ stream[0]);
        std::memmove(cv, cv + 1, 7);
        cv[7] = static_cast<std::uint8_t>(byte);
    }
    return QString::fromLatin1(data.toBase64());
}

TEST(TextCryptTest, MatchesTheRebuiltSealedText) {
    for (const QString& text : {QStringLiteral("A"), kPolish}) {
        const QString sealed =
            TDYXCrypt::TextCrypt(text, QStringLiteral("tajne"), QStringLiteral("blowfish"));
        EXPECT_EQ(sealed, expectedSealedText(text, QStringLiteral("tajne")));
        EXPECT_EQ(
            TDYXCrypt::TextDecrypt(sealed, QStringLiteral("tajne"), QStringLiteral("BLOWFISH")),
            text);
        EXPECT_EQ(
            TDYXCrypt::TextDecrypt(sealed, QStringLiteral("jawne"), QStringLiteral("blowfish")),
            QStringLiteral("@@"));
    }
}

TEST(TextCryptTest, EmptyTextStaysEmptyWhateverTheName) {
    // Empty text returns empty before the name is looked up, so the unknown name "aes" raises only
    // once there is text.
    EXPECT_EQ(TDYXCrypt::TextCrypt(QString(), QStringLiteral("p"), QStringLiteral("blowfish")),
              QString());
    EXPECT_EQ(TDYXCrypt::TextDecrypt(QString(), QStringLiteral("p"), QStringLiteral("rc6")),
              QString());
    EXPECT_EQ(TDYXCrypt::TextCrypt(QString(), QStringLiteral("p"), QStringLiteral("aes")),
              QString());
    EXPECT_THROW(
        TDYXCrypt::TextCrypt(QStringLiteral("x"), QStringLiteral("p"), QStringLiteral("aes")),
        platform::Exception);
}

TEST(TextCryptTest, TextNotSealedHereFailsTheCheck) {
    TDYXCrypt crypt;
    // Empty, too short, not Base64, and Base64 of bytes never sealed: each gives "@@". Unlike
    // TextDecrypt, DecryptText gives "@@" rather than empty for empty input.
    for (const QString& foreign :
         {QString(), QStringLiteral("AAAA"), QStringLiteral("not base64 at all!"),
          QString::fromLatin1(QByteArray(200, 'x').toBase64())}) {
        EXPECT_EQ(crypt.DecryptText(foreign, QStringLiteral("pw"), QStringLiteral("blowfish")),
                  QStringLiteral("@@"));
    }
}

}  // namespace
