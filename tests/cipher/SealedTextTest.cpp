/*
 * Rebuilds sealed files from stored answers and opens them again. seal puts the 40-character
 * uppercase hex digest of the document in front of its UTF-8 text, then encrypts the whole buffer
 * in place with Blowfish keyed by InitStr through SHA-1. A second test checks that InitStr gives
 * the same tables as keying with the password's SHA-1 digest, and the listed IV.
 */
#include <gtest/gtest.h>

#include "CipherTestSupport.h"
#include "cipher/SHA1.h"
#include "support/SealedTextAnswers.h"

// The sealed text file is built from two engine pieces: the SHA-1 digest text of the document
// and Blowfish-CBC keyed from the password. These tests rebuild published files from them.
namespace {

// UpdateStr on a QString hashes its UTF-16 units, and the result is 40 uppercase hex characters.
QString digestText(const QString& document) {
    TSHA1 hash;
    hash.Init();
    hash.UpdateStr(document);
    return QString::fromLatin1(hash.Final().toHex().toUpper());
}

QByteArray seal(const QString& password, const QString& document) {
    QByteArray plain = digestText(document).toLatin1() + document.toUtf8();
    TBlowfish bf;
    bf.InitStr(password, hashClassOf<TSHA1>());
    // Encrypts in place in the cipher's starting mode, then Burn wipes the key state.
    bf.Encrypt(plain.constData(), plain.data(), static_cast<std::size_t>(plain.size()));
    bf.Burn();
    return plain;
}

class SealedTextFiles : public ::testing::TestWithParam<SealedTextAnswer> {};

TEST_P(SealedTextFiles, ReproducesTheFileByteForByte) {
    const SealedTextAnswer& answer = GetParam();
    EXPECT_EQ(digestText(answer.document), answer.digestText);
    const QByteArray file = seal(answer.password, answer.document);
    EXPECT_EQ(file.size(), answer.fileLength);
    EXPECT_EQ(file.toHex(), answer.file.toHex());

    TBlowfish bf;
    bf.InitStr(answer.password, hashClassOf<TSHA1>());
    QByteArray opened = file;
    bf.Decrypt(opened.constData(), opened.data(), static_cast<std::size_t>(opened.size()));
    // mid(40) skips the hex digest that leads the decrypted text.
    EXPECT_EQ(QString::fromUtf8(opened.mid(40)), answer.document);
}

INSTANTIATE_TEST_SUITE_P(
    KnownAnswers, SealedTextFiles,
    ::testing::ValuesIn(readSealedTextAnswers(sharedPath(kSealedTextAnswersFile))),
    sealedTextAnswerName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SealedTextFiles);

TEST(SealedTextKeys, PasswordGivesTheListedKeyAndVector) {
    DYX_REQUIRE_SHARED(kSealedTextAnswersFile);
    const std::vector<SealedTextKey> keys = readSealedTextKeys(sharedPath(kSealedTextAnswersFile));
    ASSERT_FALSE(keys.empty()) << "no key lines found";
    for (const SealedTextKey& listed : keys) {
        SCOPED_TRACE(listed.password.toStdString());
        TSHA1 hash;
        hash.Init();
        hash.UpdateStr(listed.password);
        const Bytes key = toBytes(hash.Final());
        EXPECT_EQ(toHex(key), toHex(toBytes(listed.key)));

        TBlowfish viaPassword;
        viaPassword.InitStr(listed.password, hashClassOf<TSHA1>());
        TBlowfish viaKey;
        // 160 bits is the full 20-byte digest used as the key.
        viaKey.Init(key, 160);
        EXPECT_EQ(CipherStateInspector::tables(viaPassword), CipherStateInspector::tables(viaKey));
        Bytes iv(8);
        viaPassword.GetIV(iv);
        EXPECT_EQ(toHex(iv), toHex(toBytes(listed.iv)));
    }
}

}  // namespace
