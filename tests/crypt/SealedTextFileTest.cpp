#include "CryptTestSupport.h"

#include "cipher/Blowfish.h"
#include "cipher/SHA1.h"
#include "platform/Exception.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <ostream>

namespace {

// Known answers computed with an independent implementation (../shared/vectors/
// sealed-text-files.md): the document, the password and the exact file bytes.
struct SealedFileRow {
    const char* label;
    const char16_t* password;
    const char16_t* document;
    const char* fileHex;
};

void PrintTo(const SealedFileRow& row, std::ostream* os) {
    *os << row.label;
}

constexpr SealedFileRow kSealedFiles[] = {
    {"empty", u"mundivo", u"",
     "E7BCC26F93BC33F42EF37FCC93F6D5A2BB5E70129E1655B03AB985BF996A56DDB39AED68C5CB199B"},
    {"one_letter", u"mundivo", u"A",
     "A8D52DE3B8196E61C2ADF507B6520135356DAF5E858C9C3F25912A22A64D3567541523E9E391E8CF87"},
    {"whole_blocks", u"mundivo", u"ABCDEFGH",
     "D3FB4342CC9DFD482300F4D8B1B637335875343F8B2BF3764E55A3A8C8D2B10434E776C8ABCC0E52B3297356"
     "B45EEC31"},
    {"polish", u"mundivo", u"Zażółć gęślą jaźń\r\n",
     "24E890C2BEE7F0858402F9FE4DECD7B804FC6C58E36B593F484F6011247EBF6F2A1596E2635632D4E0A2DD82"
     "594188FC4AC83AC1CB0ECECEF68FB570027659D4206205E2"},
    {"seven_byte_tail", u"mundivo", u"xxxxxxxxxxxxxxxxxxxxxxx",
     "A258EC85A6F783E0A817122C245C26293F0FF61022AEF3F8FE7CD51DE1F529DE3FFEE63D8CF35913F0FCF4A3"
     "4B1C1581302EE09CF8A2CD02EF7D4018140989"},
    {"xml_line", u"secret", u"<root/>\r\n",
     "5FE9FEFF1C033541FEA7078A8BB645945B32F5E6256F7F038BADEDA46383E382FA748034C373EED0B4F67033"
     "E5741D8CE7"},
    {"empty_password", u"", u"abc",
     "0AFB8056CE05F63C130B4D944B08E9D25D5C8708D532636952FF8F2D7B86BC6AA4F6FF74E285FF9D788F87"}};

class SealedTextFileTest : public testing::TestWithParam<SealedFileRow> {
  protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("TABLE.dyx")); }
};

TEST_P(SealedTextFileTest, WritesTheKnownBytes) {
    const SealedFileRow& row = GetParam();
    ASSERT_TRUE(dir.isValid());
    TDYXCrypt crypt;
    crypt.EncryptTextToFile(QString::fromUtf16(row.document), path(),
                            QString::fromUtf16(row.password), QStringLiteral("blowfish"));
    EXPECT_EQ(fileBytes(path()).toHex().toUpper(), QByteArray(row.fileHex));
}

TEST_P(SealedTextFileTest, DefaultCipherWritesTheSameBytes) {
    const SealedFileRow& row = GetParam();
    ASSERT_TRUE(dir.isValid());
    TDYXCrypt crypt;
    crypt.EncryptTextToFile(QString::fromUtf16(row.document), path(),
                            QString::fromUtf16(row.password), static_cast<TCipher*>(nullptr));
    EXPECT_EQ(fileBytes(path()).toHex().toUpper(), QByteArray(row.fileHex));
}

TEST_P(SealedTextFileTest, ReadsTheDocumentBackOnlyWithThePassword) {
    const SealedFileRow& row = GetParam();
    ASSERT_TRUE(dir.isValid());
    putFile(path(), QByteArray::fromHex(row.fileHex));
    TDYXCrypt crypt;
    EXPECT_EQ(crypt.DecryptTextFromFile(path(), QString::fromUtf16(row.password),
                                        QStringLiteral("Blowfish")),
              QString::fromUtf16(row.document));
    EXPECT_EQ(
        crypt.DecryptTextFromFile(path(), QStringLiteral("wrong"), QStringLiteral("blowfish")),
        QStringLiteral("@@"));
}

INSTANTIATE_TEST_SUITE_P(Known, SealedTextFileTest, testing::ValuesIn(kSealedFiles),
                         [](const auto& info) { return std::string(info.param.label); });

class SealedTextFileFailureTest : public testing::Test {
  protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Seals P = digestText + document with the password's Blowfish key in CBC, as the writer
    // does, but with a digest text of our choosing.
    void writeSealed(const QString& file, const QByteArray& digestText, const QString& document,
                     const QString& password) {
        QByteArray plain = digestText + document.toUtf8();
        TBlowfish cipher;
        cipher.InitStr(password, hashClassOf<TSHA1>());
        cipher.Encrypt(plain.constData(), plain.data(), static_cast<std::size_t>(plain.size()));
        putFile(file, plain);
    }
};

TEST_F(SealedTextFileFailureTest, LowerCaseDigestFailsTheCheck) {
    ASSERT_TRUE(dir.isValid());
    const QString document = QStringLiteral("<root/>\r\n");
    TDYXCrypt crypt;
    const QString digest = crypt.HashText(document, static_cast<THash*>(nullptr), false);

    writeSealed(path("upper.dyx"), digest.toLatin1(), document, QStringLiteral("pw"));
    EXPECT_EQ(crypt.DecryptTextFromFile(path("upper.dyx"), QStringLiteral("pw"),
                                        QStringLiteral("blowfish")),
              document);

    writeSealed(path("lower.dyx"), digest.toLower().toLatin1(), document, QStringLiteral("pw"));
    EXPECT_EQ(crypt.DecryptTextFromFile(path("lower.dyx"), QStringLiteral("pw"),
                                        QStringLiteral("blowfish")),
              QStringLiteral("@@"));
}

TEST_F(SealedTextFileFailureTest, EmptyAndDamagedFilesFailTheCheck) {
    ASSERT_TRUE(dir.isValid());
    TDYXCrypt crypt;
    putFile(path("empty.dyx"), {});
    EXPECT_EQ(crypt.DecryptTextFromFile(path("empty.dyx"), QStringLiteral("mundivo"),
                                        QStringLiteral("blowfish")),
              QStringLiteral("@@"));

    QByteArray damaged = QByteArray::fromHex(kSealedFiles[3].fileHex);
    damaged[50] = static_cast<char>(damaged[50] ^ 0x01);
    putFile(path("damaged.dyx"), damaged);
    EXPECT_EQ(crypt.DecryptTextFromFile(path("damaged.dyx"), QStringLiteral("mundivo"),
                                        QStringLiteral("blowfish")),
              QStringLiteral("@@"));

    putFile(path("short.dyx"), QByteArray::fromHex(kSealedFiles[1].fileHex).left(39));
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
        ADD_FAILURE() << "no exception";
    } catch (const platform::EInOutError& e) {
        EXPECT_TRUE(e.message().contains(missing)) << e.message().toStdString();
    }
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
    const QByteArray a = fileBytes(path("a.dyx"));
    EXPECT_EQ(a.size(), 40 + document.toUtf8().size());
    EXPECT_EQ(a, fileBytes(path("b.dyx")));
    EXPECT_EQ(
        crypt.DecryptTextFromFile(path("a.dyx"), QStringLiteral("pw"), QStringLiteral("blowfish")),
        document);
}

}  // namespace
