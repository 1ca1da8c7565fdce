#include "CipherTestSupport.h"
#include "cipher/SHA1.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

// The sealed text file is built from two engine pieces: the SHA-1 digest text of the document
// and Blowfish-CBC keyed from the password. These tests rebuild published files from them.
namespace {

const QString kKnownAnswers = QStringLiteral("vectors/sealed-text-files.md");

// A Python string literal as written in the table ('...' with backslash escapes).
QString unquotePython(const QString& literal) {
    const QString body = literal.mid(1, literal.size() - 2);
    QString out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c != QLatin1Char('\\') || i + 1 >= body.size()) {
            out += c;
            continue;
        }
        const QChar e = body[++i];
        if (e == QLatin1Char('r')) {
            out += QLatin1Char('\r');
        } else if (e == QLatin1Char('n')) {
            out += QLatin1Char('\n');
        } else if (e == QLatin1Char('t')) {
            out += QLatin1Char('\t');
        } else if (e == QLatin1Char('x') || e == QLatin1Char('u')) {
            const int digits = e == QLatin1Char('x') ? 2 : 4;
            out += QChar(static_cast<char16_t>(body.mid(i + 1, digits).toUInt(nullptr, 16)));
            i += digits;
        } else {
            out += e;
        }
    }
    return out;
}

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
    bf.Encrypt(plain.constData(), plain.data(), static_cast<std::size_t>(plain.size()));
    bf.Burn();
    return plain;
}

class SealedTextFiles : public ::testing::TestWithParam<VectorRow> {};

TEST_P(SealedTextFiles, ReproducesTheFileByteForByte) {
    const VectorRow& row = GetParam();
    ASSERT_GE(row.cells.size(), 4u);
    const QString password = unquotePython(QString::fromStdString(row.id));
    const QString document = unquotePython(row.cells[0]);
    EXPECT_EQ(digestText(document), row.cells[1]);
    const QByteArray file = seal(password, document);
    EXPECT_EQ(file.size(), row.cells[2].toInt());
    EXPECT_EQ(file.toHex().toUpper(), row.cells[3].toLatin1());

    TBlowfish bf;
    bf.InitStr(password, hashClassOf<TSHA1>());
    QByteArray opened = file;
    bf.Decrypt(opened.constData(), opened.data(), static_cast<std::size_t>(opened.size()));
    EXPECT_EQ(QString::fromUtf8(opened.mid(40)), document);
}

INSTANTIATE_TEST_SUITE_P(KnownAnswers, SealedTextFiles,
                         ::testing::ValuesIn(readVectorRows(kKnownAnswers, QStringLiteral("'"))),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SealedTextFiles);

TEST(SealedTextKeys, PasswordGivesTheListedKeyAndVector) {
    DYX_REQUIRE_SHARED(kKnownAnswers);
    QFile file(sharedPath(kKnownAnswers));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression line(
        QStringLiteral("^- ('[^']*'): key ([0-9A-F]{40}), IV ([0-9A-F]{16})$"),
        QRegularExpression::MultilineOption);
    int seen = 0;
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString password = unquotePython(m.captured(1));
        SCOPED_TRACE(password.toStdString());
        TSHA1 hash;
        hash.Init();
        hash.UpdateStr(password);
        const Bytes key = toBytes(hash.Final());
        EXPECT_EQ(toHex(key), m.captured(2).toStdString());

        TBlowfish viaPassword;
        viaPassword.InitStr(password, hashClassOf<TSHA1>());
        TBlowfish viaKey;
        viaKey.Init(key, 160);
        EXPECT_EQ(CipherStateInspector::tables(viaPassword), CipherStateInspector::tables(viaKey));
        Bytes iv(8);
        viaPassword.GetIV(iv);
        EXPECT_EQ(toHex(iv), m.captured(3).toStdString());
        ++seen;
    }
    EXPECT_GT(seen, 0) << "no key lines found";
}

}  // namespace
