/*
 * Round-trips text, sealed text files and whole files through the TDYXCrypt facade once for each
 * catalogue cipher name, using a fresh temporary directory and facade per test. The tests pin the
 * sizes of what the facade produces: text blobs whose Base64 decodes to twice the sum of 40 and
 * the QChar count, text files of 40 plus the UTF-8 length, and files with a 20-byte SHA-1 digest
 * of the plain bytes in front. They also check that a wrong password gives the "@@" marker for
 * text and a false result with no output for files.
 */
#include <QFileInfo>
#include <QTemporaryDir>

#include "CryptTestSupport.h"
#include "support/RowNames.h"

namespace {

// 8193 characters, one more than 8192, cycling through 'a' to 'z'.
QString longText() {
    QString text;
    for (int i = 0; i < 8193; ++i) {
        text.append(QChar(u'a' + i % 26));
    }
    return text;
}

// Non-ASCII letters make UTF-8, UTF-16 and QChar lengths differ, so the size checks below can tell
// which one a format counts.
const QString kPolish = QStringLiteral("Zażółć gęślą jaźń – ZAŻÓŁĆ GĘŚLĄ JAŹŃ\r\n");

class FacadeRoundTripTest : public testing::TestWithParam<const char*> {
  protected:
    QString name() const { return QString::fromLatin1(GetParam()); }
    // Each test gets its own QTemporaryDir, so fixed file names cannot collide between parameter
    // rows.
    QString path(const QString& file) const { return dir.filePath(file); }

    QTemporaryDir dir;
    TDYXCrypt crypt;
};

TEST_P(FacadeRoundTripTest, TextComesBackWithThePasswordOnly) {
    for (const QString& text : {QString(), QStringLiteral("A"), longText(), kPolish}) {
        SCOPED_TRACE(text.size());
        const QString sealed = crypt.EncryptText(text, QStringLiteral("hasło"), name());
        EXPECT_EQ(sealed.size() % 4, 0);
        // The decoded size is twice 40 plus the QChar count: "A" gives 2 * 41 = 82 bytes and the
        // empty string gives 80.
        EXPECT_EQ(QByteArray::fromBase64(sealed.toLatin1()).size(), 2 * (40 + text.size()));
        EXPECT_EQ(crypt.DecryptText(sealed, QStringLiteral("hasło"), name()), text);
        // A wrong password yields the literal "@@" rather than garbage text or an exception.
        EXPECT_EQ(crypt.DecryptText(sealed, QStringLiteral("haslo"), name()), QStringLiteral("@@"));
    }
}

TEST_P(FacadeRoundTripTest, SealedTextFileComesBack) {
    ASSERT_TRUE(dir.isValid());
    for (const QString& text : {QString(), QStringLiteral("A"), longText(), kPolish}) {
        SCOPED_TRACE(text.size());
        crypt.EncryptTextToFile(text, path(QStringLiteral("t.dyx")), QStringLiteral("pw"), name());
        // Unlike the Base64 text form, the file is 40 plus the UTF-8 byte count, so kPolish counts
        // more bytes here than QChars.
        EXPECT_EQ(QFileInfo(path(QStringLiteral("t.dyx"))).size(), 40 + text.toUtf8().size());
        EXPECT_EQ(
            crypt.DecryptTextFromFile(path(QStringLiteral("t.dyx")), QStringLiteral("pw"), name()),
            text);
    }
}

TEST_P(FacadeRoundTripTest, FileComesBackAndCarriesThePlainDigest) {
    ASSERT_TRUE(dir.isValid());
    const QString source = path(QStringLiteral("plain.bin"));
    const QString sealed = path(QStringLiteral("sealed.bin"));
    const QString restored = path(QStringLiteral("restored.bin"));
    for (const QByteArray& content :
         {QByteArray(), QByteArray("A"), longText().toLatin1(), kPolish.toUtf8()}) {
        SCOPED_TRACE(content.size());
        support::writeFile(source, content);
        crypt.EncryptFile(source, sealed, QStringLiteral("pw"), name());
        const QByteArray encrypted = support::readFile(sealed);
        // ASSERT stops the row here, because the slices below would be meaningless for a file of
        // the wrong size.
        ASSERT_EQ(encrypted.size(), 20 + content.size());
        // The first 20 bytes must equal the SHA-1 digest of the plain source, which is 160 bits
        // long.
        EXPECT_EQ(encrypted.left(20), crypt.HashFileBytes(source, QStringLiteral("sha1")));
        // A one-byte body can equal its plain byte by chance, so only longer content is compared.
        if (content.size() > 1) {
            EXPECT_NE(encrypted.mid(20), content);
        }
        EXPECT_TRUE(crypt.DecryptFile(sealed, restored, QStringLiteral("pw"), name()));
        EXPECT_EQ(support::readFile(restored), content);

        // With no data there is nothing a wrong password could spoil.
        if (!content.isEmpty()) {
            EXPECT_FALSE(crypt.DecryptFile(sealed, restored, QStringLiteral("wrong"), name()));
            // The earlier successful call created the restored file, so this also expects a failed
            // decryption to leave nothing at that path.
            EXPECT_FALSE(QFileInfo::exists(restored));
        }
    }
}

TEST_P(FacadeRoundTripTest, EqualNamesReplaceTheSourceThroughANewFile) {
    ASSERT_TRUE(dir.isValid());
    const QString file = path(QStringLiteral("data.txt"));
    // 300 copies of kPolish, so the in-place encryption has to handle more than a few bytes.
    const QByteArray content = kPolish.toUtf8().repeated(300);
    support::writeFile(file, content);
    crypt.EncryptFile(file, file, QStringLiteral("pw"), name());
    // Source and target share a path; the work goes through a ".new" file that must not remain
    // afterwards.
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".new")));
    EXPECT_EQ(QFileInfo(file).size(), 20 + content.size());
    EXPECT_NE(support::readFile(file).mid(20), content);

    const QString restored = path(QStringLiteral("restored.txt"));
    EXPECT_TRUE(crypt.DecryptFile(file, restored, QStringLiteral("pw"), name()));
    EXPECT_EQ(support::readFile(restored), content);
}

// One instance per entry of kCipherNames, named by support::rowName.
INSTANTIATE_TEST_SUITE_P(Catalogue, FacadeRoundTripTest, testing::ValuesIn(kCipherNames),
                         support::rowName);

}  // namespace
