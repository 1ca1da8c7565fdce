/*
 * Tests the sealed text file format from outside. Known answers loaded from shared data must match
 * the writer's output byte for byte and decrypt back. Hand-made files probe the reader's check. A
 * wrong password, a damaged or short file and a digest in the wrong letter case make the reader
 * return "@@". A file that cannot be opened or created raises an EInOutError naming its path.
 * Writing the same input twice must give identical files.
 */
#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CryptTestSupport.h"
#include "SharedData.h"
#include "cipher/Blowfish.h"
#include "cipher/SHA1.h"
#include "platform/Exception.h"
#include "support/SealedTextAnswers.h"

namespace {

// Known answers computed with an independent implementation: the document, the password and
// the exact file bytes.
class SealedTextFileTest : public testing::TestWithParam<SealedTextAnswer> {
  protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("TABLE.dyx")); }
};

TEST_P(SealedTextFileTest, WritesTheKnownBytes) {
    const SealedTextAnswer& answer = GetParam();
    ASSERT_TRUE(dir.isValid());
    TDYXCrypt crypt;
    crypt.EncryptTextToFile(answer.document, path(), answer.password, QStringLiteral("blowfish"));
    // Comparing hex text makes a failure print the differing bytes readably.
    EXPECT_EQ(support::readFile(path()).toHex(), answer.file.toHex());
}

TEST_P(SealedTextFileTest, DefaultCipherWritesTheSameBytes) {
    const SealedTextAnswer& answer = GetParam();
    ASSERT_TRUE(dir.isValid());
    TDYXCrypt crypt;
    // A null cipher must give the Blowfish answer, so Blowfish is the writer's default.
    crypt.EncryptTextToFile(answer.document, path(), answer.password,
                            static_cast<TCipher*>(nullptr));
    EXPECT_EQ(support::readFile(path()).toHex(), answer.file.toHex());
}

TEST_P(SealedTextFileTest, ReadsTheDocumentBackOnlyWithThePassword) {
    const SealedTextAnswer& answer = GetParam();
    ASSERT_TRUE(dir.isValid());
    support::writeFile(path(), answer.file);
    TDYXCrypt crypt;
    // The name is given as "Blowfish" here and in lower case elsewhere, so the reader must accept
    // either spelling.
    EXPECT_EQ(crypt.DecryptTextFromFile(path(), answer.password, QStringLiteral("Blowfish")),
              answer.document);
    // A wrong password is reported by the "@@" result, not by an exception.
    EXPECT_EQ(
        crypt.DecryptTextFromFile(path(), QStringLiteral("wrong"), QStringLiteral("blowfish")),
        QStringLiteral("@@"));
}

INSTANTIATE_TEST_SUITE_P(
    Known, SealedTextFileTest,
    testing::ValuesIn(readSealedTextAnswers(sharedPath(kSealedTextAnswersFile))),
    sealedTextAnswerName);
// Lets the suite have zero rows without gtest reporting it; AreFoundBesideTheRepository is the
// test that requires the answers to be present and non-empty.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SealedTextFileTest);

TEST(SealedTextFileAnswers, AreFoundBesideTheRepository) {
    DYX_REQUIRE_SHARED(kSealedTextAnswersFile);
    EXPECT_FALSE(readSealedTextAnswers(sharedPath(kSealedTextAnswersFile)).empty());
}

class SealedTextFileFailureTest : public testing::Test {
  protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Seals P = digestText + document with the password's Blowfish key in CBC, as the writer
    // does, but with a digest text of our choosing.
    void writeSealed(const QString& file, const QByteArray& digestText, const QString& document,
                     const QString& password) {
        // The plain bytes are the chosen digest text followed by the UTF-8 document, encrypted in
        // place in one call.
        QByteArray plain = digestText + document.toUtf8();
        TBlowfish cipher;
        cipher.InitStr(password, hashClassOf<TSHA1>());
        cipher.Encrypt(plain.constData(), plain.data(), static_cast<std::size_t>(plain.size()));
        support::writeFile(file, plain);
    }
};

TEST_F(SealedTextFileFailureTest, LowerCaseDigestFailsTheCheck) {
    ASSERT_TRUE(dir.isValid());
    const QString document = QStringLiteral("<root/>\r\n");
    TDYXCrypt crypt;
    // The digest text as the writer makes it; the first file proves the reader accepts it.
    const QString digest = crypt.HashText(document, static_cast<THash*>(nullptr), false);

    writeSealed(path("upper.dyx"), digest.toLatin1(), document, QStringLiteral("pw"));
    EXPECT_EQ(crypt.DecryptTextFromFile(path("upper.dyx"), QStringLiteral("pw"),
                                        QStringLiteral("blowfish")),
              document);

    // Only the letter case of the digest text differs, so this returns "@@" only if the reader
    // compares the digest text case-sensitively.
    writeSealed(path("lower.dyx"), digest.toLower().toLatin1(), document, QStringLiteral("pw"));
    EXPECT_EQ(crypt.DecryptTextFromFile(path("lower.dyx"), QStringLiteral("pw"),
                                        QStringLiteral("blowfish")),
              QStringLiteral("@@"));
}

TEST_F(SealedTextFileFailureTest, EmptyAndDamagedFilesFailTheCheck) {
    ASSERT_TRUE(dir.isValid());
    TDYXCrypt crypt;
    // A zero-byte file has no digest text at all and must fail the check instead of raising.
    support::writeFile(path("empty.dyx"), {});
    EXPECT_EQ(crypt.DecryptTextFromFile(path("empty.dyx"), QStringLiteral("mundivo"),
                                        QStringLiteral("blowfish")),
              QStringLiteral("@@"));

    // Files the writer produced, then damaged in the document and cut inside the digest text.
    const QString polish = QStringLiteral("Zażółć gęślą jaźń\r\n");
    crypt.EncryptTextToFile(polish, path("damaged.dyx"), QStringLiteral("mundivo"),
                            QStringLiteral("blowfish"));
    QByteArray damaged = support::readFile(path("damaged.dyx"));
    // The digest text fills the first 40 bytes, so byte 50 lies in the encrypted document, and
    // flipping one bit there must make the digest disagree.
    ASSERT_GT(damaged.size(), 50);
    damaged[50] = static_cast<char>(damaged[50] ^ 0x01);
    support::writeFile(path("damaged.dyx"), damaged);
    EXPECT_EQ(crypt.DecryptTextFromFile(path("damaged.dyx"), QStringLiteral("mundivo"),
                                        QStringLiteral("blowfish")),
              QStringLiteral("@@"));

    crypt.EncryptTextToFile(QStringLiteral("A"), path("short.dyx"), QStringLiteral("mundivo"),
                            QStringLiteral("blowfish"));
    // Keeping 39 bytes cuts the file one byte short of the 40-byte digest text, leaving no
    // document.
    support::writeFile(path("short.dyx"), support::readFile(path("short.dyx")).left(39));
    EXPECT_EQ(crypt.DecryptTextFromFile(path("short.dyx"), QStringLiteral("mundivo"),
                                        QStringLiteral("blowfish")),
              QStringLiteral("@@"));
}

TEST_F(SealedTextFileFailureTest, FilesThatCannotBeOpenedRaiseNamingTheFile) {
    ASSERT_TRUE(dir.isValid());
    TDYXCrypt crypt;
    const QString missing = path("missing.dyx");
    try {
        crypt.DecryptTextFromFile(missing, QStringLiteral("pw"), QStringLiteral("blowfish"));
        // Reached only when nothing was thrown; an exception of another type leaves the test
        // through gtest's own handler and fails it.
        ADD_FAILURE() << "no exception";
    } catch (const platform::EInOutError& e) {
        EXPECT_TRUE(e.message().contains(missing)) << e.message().toStdString();
    }
    // The parent folder does not exist, so creating the file for writing must fail.
    const QString inMissingFolder = path("no-such-folder/TABLE.dyx");
    try {
        crypt.EncryptTextToFile(QStringLiteral("x"), inMissingFolder, QStringLiteral("pw"),
                                QStringLiteral("blowfish"));
        ADD_FAILURE() << "no exception";
    } catch (const platform::EInOutError& e) {
        EXPECT_TRUE(e.message().contains(inMissingFolder)) << e.message().toStdString();
    }
}

TEST_F(SealedTextFileFailureTest, SameInputGivesIdenticalFiles) {
    ASSERT_TRUE(dir.isValid());
    const QString document = QStringLiteral("Łódź\r\n").repeated(3000);
    TDYXCrypt crypt;
    crypt.EncryptTextToFile(document, path("a.dyx"), QStringLiteral("pw"),
                            QStringLiteral("blowfish"));
    crypt.EncryptTextToFile(document, path("b.dyx"), QStringLiteral("pw"),
                            QStringLiteral("blowfish"));
    const QByteArray a = support::readFile(path("a.dyx"));
    // Ciphertext length equals plain length: 40 digest bytes plus the UTF-8 document, with no
    // padding added.
    EXPECT_EQ(a.size(), 40 + document.toUtf8().size());
    // Two runs over the same input must match byte for byte.
    EXPECT_EQ(a, support::readFile(path("b.dyx")));
    EXPECT_EQ(
        crypt.DecryptTextFromFile(path("a.dyx"), QStringLiteral("pw"), QStringLiteral("blowfish")),
        document);
}

}  // namespace
