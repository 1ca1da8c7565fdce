/*
 * Checks the facade's name catalogue and its failure paths. Cipher and hash names match regardless
 * of letter case but otherwise exactly, each lookup builds a new object, and every by-name
 * operation given an unknown name raises its own fixed message before touching any file. File
 * operations refuse a target that names the source another way, leave no target when decryption
 * fails, and report the missing path. They also leave the caller's cipher uninitialised after each
 * pass, including when the pass throws.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "CryptTestSupport.h"
#include "cipher/Blowfish.h"
#include "cipher/SHA1.h"
#include "platform/Exception.h"

namespace {

using support::PrintTo;

TEST(CatalogueTest, AnyLetterCaseSelectsTheSameClass) {
    // Four spellings that differ only in case must all give a Blowfish object.
    for (const char* name : {"Blowfish", "BLOWFISH", "blowfish", "bLoWfIsH"}) {
        const auto cipher = TDYXCrypt::CipherByName(QString::fromLatin1(name));
        ASSERT_TRUE(cipher) << name;
        EXPECT_NE(dynamic_cast<TBlowfish*>(cipher.get()), nullptr) << name;
    }
    // SHA2 and sha256 are two names for one hash, so both give the same id.
    for (const char* name : {"SHA2", "sha256", "Sha256"}) {
        const auto hash = TDYXCrypt::HashByName(QString::fromLatin1(name));
        ASSERT_TRUE(hash) << name;
        EXPECT_EQ(hash->GetId(), 28) << name;
    }
    EXPECT_EQ(TDYXCrypt::CipherByName(QStringLiteral("ThinIce"))->GetId(), 21);
    EXPECT_EQ(TDYXCrypt::HashByName(QStringLiteral("HAVAL"))->GetId(), 14);
}

TEST(CatalogueTest, EachCallGivesAFreshObject) {
    const auto first = TDYXCrypt::CipherByName(QStringLiteral("rc6"));
    const auto second = TDYXCrypt::CipherByName(QStringLiteral("rc6"));
    ASSERT_TRUE(first && second);
    // Distinct addresses show that the catalogue does not hand out a shared instance.
    EXPECT_NE(first.get(), second.get());
}

// Names the catalogue does not know: blanks are not trimmed, no prefix or alias matches, and a
// hash name is not a cipher name nor the other way round.
constexpr const char* kUnknownNames[] = {" blowfish", "blowfish ", "aes",      "sha",
                                         "",          "md5",       "3DES-EDE", "rijndael128"};

TEST(CatalogueTest, UnknownNamesGiveNothing) {
    for (const char* name : kUnknownNames) {
        // md5 is in kUnknownNames because it is a hash name, not a cipher name; blowfish in the
        // hash list checks the reverse.
        EXPECT_FALSE(TDYXCrypt::CipherByName(QString::fromLatin1(name))) << '"' << name << '"';
    }
    for (const char* name : {" sha1", "sha", "", "blowfish", "sha-1", "haval256"}) {
        EXPECT_FALSE(TDYXCrypt::HashByName(QString::fromLatin1(name))) << '"' << name << '"';
    }
}

// Every by-name operation with an unknown name raises its text and touches no file.
struct ByNameCase {
    const char* label;  // the operation
    // This is the exact text expected. The two encrypting text operations end their message with
    // "!" and the rest with ".", and the test compares whole strings.
    const char* message;
    std::function<void(TDYXCrypt&, const QString& name, const QString& dir)> call;
};

std::vector<ByNameCase> byNameCases() {
    auto in = [](const QString& dir, const char* file) {
        return QDir(dir).filePath(QString::fromLatin1(file));
    };
    // The file operations take paths inside dir, some of them missing, so a file error raised
    // before the name check would show up as the wrong message.
    return {
        {"EncryptText", "Nieznany algorytm szyfrowania!",
         [](TDYXCrypt& c, const QString& n, const QString&) {
             c.EncryptText(QStringLiteral("x"), QStringLiteral("p"), n);
         }},
        {"DecryptText", "Nieznany algorytm szyfrowania.",
         [](TDYXCrypt& c, const QString& n, const QString&) {
             c.DecryptText(QStringLiteral("AAAA"), QStringLiteral("p"), n);
         }},
        {"EncryptTextToFile", "Nieznany algorytm szyfrowania.",
         [in](TDYXCrypt& c, const QString& n, const QString& d) {
             c.EncryptTextToFile(QStringLiteral("x"), in(d, "new.dyx"), QStringLiteral("p"), n);
         }},
        {"DecryptTextFromFile", "Nieznany algorytm szyfrowania.",
         [in](TDYXCrypt& c, const QString& n, const QString& d) {
             c.DecryptTextFromFile(in(d, "missing.dyx"), QStringLiteral("p"), n);
         }},
        {"EncryptFile", "Nieznany algorytm szyfrowania.",
         [in](TDYXCrypt& c, const QString& n, const QString& d) {
             c.EncryptFile(in(d, "source.bin"), in(d, "target.bin"), QStringLiteral("p"), n);
         }},
        {"EncryptFileInPlace", "Nieznany algorytm szyfrowania.",
         [in](TDYXCrypt& c, const QString& n, const QString& d) {
             // Source and target are the same path here.
             c.EncryptFile(in(d, "source.bin"), in(d, "source.bin"), QStringLiteral("p"), n);
         }},
        {"DecryptFile", "Nieznany algorytm szyfrowania.",
         [in](TDYXCrypt& c, const QString& n, const QString& d) {
             c.DecryptFile(in(d, "source.bin"), in(d, "target.bin"), QStringLiteral("p"), n);
         }},
        {"HashText", "Nieznany algorytm hash.",
         [](TDYXCrypt& c, const QString& n, const QString&) {
             c.HashText(QStringLiteral("x"), n, false);
         }},
        {"HashFile", "Nieznany algorytm hash.",
         [in](TDYXCrypt& c, const QString& n, const QString& d) {
             c.HashFile(in(d, "source.bin"), n);
         }},
        {"HashFileBytes", "Nieznany algorytm hash.",
         [in](TDYXCrypt& c, const QString& n, const QString& d) {
             c.HashFileBytes(in(d, "missing.bin"), n);
         }},
        {"GHashText", "Nieznany algorytm hash.",
         [](TDYXCrypt&, const QString& n, const QString&) {
             TDYXCrypt::GHashText(QStringLiteral("x"), n, true);
         }},
        {"TextCrypt", "Nieznany algorytm szyfrowania!",
         [](TDYXCrypt&, const QString& n, const QString&) {
             TDYXCrypt::TextCrypt(QStringLiteral("x"), QStringLiteral("p"), n);
         }},
        {"TextDecrypt", "Nieznany algorytm szyfrowania.",
         [](TDYXCrypt&, const QString& n, const QString&) {
             TDYXCrypt::TextDecrypt(QStringLiteral("x"), QStringLiteral("p"), n);
         }},
    };
}

class UnknownNameTest : public testing::TestWithParam<ByNameCase> {};

TEST_P(UnknownNameTest, RaisesItsMessageBeforeTouchingAFile) {
    // For each of four unknown names, the operation must throw platform::Exception with its exact
    // message. Afterwards both files must hold their original bytes, and no third file may exist.
    const ByNameCase& row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray source("source bytes");
    const QByteArray target("target bytes");
    support::writeFile(dir.filePath(QStringLiteral("source.bin")), source);
    support::writeFile(dir.filePath(QStringLiteral("target.bin")), target);
    for (const char* name : {" blowfish", "aes", "sha", ""}) {
        SCOPED_TRACE(name);
        TDYXCrypt crypt;
        try {
            row.call(crypt, QString::fromLatin1(name), dir.path());
            // Returning normally is a failure, and an exception of another type escapes the catch
            // and fails the test as well.
            ADD_FAILURE() << "no exception";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(row.message));
        }
        EXPECT_EQ(support::readFile(dir.filePath(QStringLiteral("source.bin"))), source);
        EXPECT_EQ(support::readFile(dir.filePath(QStringLiteral("target.bin"))), target);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Facade, UnknownNameTest, testing::ValuesIn(byNameCases()),
                         support::rowName);

class FileFailureTest : public testing::Test {
  protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    TDYXCrypt crypt;
};

TEST_F(FileFailureTest, DecryptingAFileShorterThanTheDigestFailsAndLeavesNoTarget) {
    ASSERT_TRUE(dir.isValid());
    // An empty file and a 19-byte file are tried. out.bin is written first, so the check shows
    // that a failed decryption removes an existing target rather than leaving it in place.
    for (const QByteArray& content : {QByteArray(), QByteArray(19, 'z')}) {
        support::writeFile(path("short.bin"), content);
        support::writeFile(path("out.bin"), "old");
        EXPECT_FALSE(crypt.DecryptFile(path("short.bin"), path("out.bin"), QStringLiteral("pw"),
                                       QStringLiteral("blowfish")));
        EXPECT_FALSE(QFileInfo::exists(path("out.bin")));
    }
}

TEST_F(FileFailureTest, DamagedEncryptedFileFailsAndLeavesNoTarget) {
    ASSERT_TRUE(dir.isValid());
    support::writeFile(path("plain.bin"), QByteArray("some plain content to seal").repeated(100));
    crypt.EncryptFile(path("plain.bin"), path("sealed.bin"), QStringLiteral("pw"),
                      QStringLiteral("twofish"));
    QByteArray sealed = support::readFile(path("sealed.bin"));
    // XOR with 0x40 flips one bit in the middle byte of the sealed file; decryption must notice,
    // return false and leave no output.
    sealed[sealed.size() / 2] = static_cast<char>(sealed[sealed.size() / 2] ^ 0x40);
    support::writeFile(path("sealed.bin"), sealed);
    EXPECT_FALSE(crypt.DecryptFile(path("sealed.bin"), path("out.bin"), QStringLiteral("pw"),
                                   QStringLiteral("twofish")));
    EXPECT_FALSE(QFileInfo::exists(path("out.bin")));
}

TEST_F(FileFailureTest, DecryptingAFileOntoItselfIsRefusedWithoutLoss) {
    ASSERT_TRUE(dir.isValid());
    support::writeFile(path("plain.bin"), "payload");
    crypt.EncryptFile(path("plain.bin"), path("sealed.bin"), QStringLiteral("pw"),
                      QStringLiteral("blowfish"));
    const QByteArray sealed = support::readFile(path("sealed.bin"));
    // The same path, and the same path with "/./" inside it, both count as the source itself. The
    // refusal is an exception, and the sealed file keeps its bytes.
    EXPECT_THROW(crypt.DecryptFile(path("sealed.bin"), path("sealed.bin"), QStringLiteral("pw"),
                                   QStringLiteral("blowfish")),
                 platform::EInOutError);
    EXPECT_THROW(crypt.DecryptFile(path("sealed.bin"), dir.path() + QStringLiteral("/./sealed.bin"),
                                   QStringLiteral("pw"), QStringLiteral("blowfish")),
                 platform::EInOutError);
    EXPECT_EQ(support::readFile(path("sealed.bin")), sealed);
}

TEST_F(FileFailureTest, EncryptingOntoAnotherSpellingOfTheSourceIsRefusedWithoutLoss) {
    ASSERT_TRUE(dir.isValid());
    support::writeFile(path("plain.bin"), "payload");
    // A link to the source made with QFile::link is a second spelling of the source that the
    // facade must also recognise.
    ASSERT_TRUE(QFile::link(path("plain.bin"), path("alias.bin")));
    for (const QString& other : {dir.path() + QStringLiteral("/./plain.bin"), path("alias.bin")}) {
        SCOPED_TRACE(other.toStdString());
        EXPECT_THROW(crypt.EncryptFile(path("plain.bin"), other, QStringLiteral("pw"),
                                       QStringLiteral("blowfish")),
                     platform::EInOutError);
        EXPECT_EQ(support::readFile(path("plain.bin")), QByteArray("payload"));
    }
}

TEST_F(FileFailureTest, MissingSourceRaisesNamingIt) {
    ASSERT_TRUE(dir.isValid());
    const QString missing = path("missing.bin");
    // Encrypting, decrypting and hashing a missing file each raise EInOutError with the full
    // missing path in the message, and neither file operation creates t.bin.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] {
                 crypt.EncryptFile(missing, path("t.bin"), QStringLiteral("p"),
                                   QStringLiteral("des"));
             },
             [&] {
                 crypt.DecryptFile(missing, path("t.bin"), QStringLiteral("p"),
                                   QStringLiteral("des"));
             },
             [&] { crypt.HashFileBytes(missing, QStringLiteral("tiger")); }}) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const platform::EInOutError& e) {
            EXPECT_TRUE(e.message().contains(missing)) << e.message().toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(path("t.bin")));
}

// A cipher whose data pass fails, to show that the facade burns it on that path too.
class FailingCipher final : public TCipherImpl<FailingCipher, TCipher> {
  public:
    static constexpr int kId = 99;
    static constexpr const char* kAlgorithm = "Failing";
    static constexpr int kMaxKeySize = 256;
    static bool ClassSelfTest() { return false; }

    // Both data passes throw ECipherError, while InitKey accepts any key and does nothing, so only
    // the pass itself fails.
    void Encrypt(const void*, void*, std::size_t) override {
        throw ECipherError(QStringLiteral("pass failed"));
    }
    void Decrypt(const void*, void*, std::size_t) override {
        throw ECipherError(QStringLiteral("pass failed"));
    }

  protected:
    void InitKey(std::span<const std::uint8_t>, std::uint32_t,
                 std::span<const std::uint8_t>) override {}
};

TEST_F(FileFailureTest, CallersCipherIsBurnedAfterEveryPassAndWhenItFails) {
    ASSERT_TRUE(dir.isValid());
    support::writeFile(path("plain.bin"), "payload");
    TBlowfish blowfish;
    // One Blowfish object is reused across four operations. It is uninitialised after each one,
    // yet the next call still works, so the facade keys it afresh every time.
    const QString sealed = crypt.EncryptText(QStringLiteral("x"), QStringLiteral("p"), &blowfish);
    EXPECT_FALSE(blowfish.Initialized());
    EXPECT_EQ(crypt.DecryptText(sealed, QStringLiteral("p"), &blowfish), QStringLiteral("x"));
    EXPECT_FALSE(blowfish.Initialized());
    crypt.EncryptFile(path("plain.bin"), path("sealed.bin"), QStringLiteral("p"), &blowfish);
    EXPECT_FALSE(blowfish.Initialized());
    EXPECT_TRUE(
        crypt.DecryptFile(path("sealed.bin"), path("out.bin"), QStringLiteral("p"), &blowfish));
    EXPECT_FALSE(blowfish.Initialized());

    FailingCipher failing;
    // Each failing pass throws ECipherError through the facade and still leaves the cipher
    // uninitialised. The file operations leave no partial sealed2.bin or out2.bin.
    EXPECT_THROW(crypt.EncryptText(QStringLiteral("x"), QStringLiteral("p"), &failing),
                 ECipherError);
    EXPECT_FALSE(failing.Initialized());
    EXPECT_THROW(
        crypt.EncryptTextToFile(QStringLiteral("x"), path("t.dyx"), QStringLiteral("p"), &failing),
        ECipherError);
    EXPECT_FALSE(failing.Initialized());
    EXPECT_THROW(
        crypt.EncryptFile(path("plain.bin"), path("sealed2.bin"), QStringLiteral("p"), &failing),
        ECipherError);
    EXPECT_FALSE(failing.Initialized());
    EXPECT_FALSE(QFileInfo::exists(path("sealed2.bin")));
    EXPECT_THROW(
        crypt.DecryptFile(path("sealed.bin"), path("out2.bin"), QStringLiteral("p"), &failing),
        ECipherError);
    EXPECT_FALSE(failing.Initialized());
    EXPECT_FALSE(QFileInfo::exists(path("out2.bin")));
}

}  // namespace
