/*
 * Tests how table exports are written: value wrapping, the document timestamp, and the text a
 * TableDocument builds. A TableDocument is filled by add calls in document order, and text()
 * returns the lines written so far, each ended by CRLF. For that reason the byte-exact test calls
 * them in the order a full export needs.
 */
#include <gtest/gtest.h>

#include "app/ConverterFormatSettings.h"
#include "app/TableDocument.h"
#include "support/QtPrinters.h"

namespace {

using app::TableDocument;
using paradox::TFieldType;

struct WrapCase {
    const char16_t* value;
    const char16_t* written;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << QString::fromUtf16(c.value).toStdString();
}

class WrapValueTest : public ::testing::TestWithParam<WrapCase> {};

// Only values holding <, >, CR or LF are put in CDATA. Values with &, quotes, a bare ]] or
// non-ASCII letters are written unchanged, and empty text stays empty.
TEST_P(WrapValueTest, WrapsOnlyBreaksAndAngleBrackets) {
    EXPECT_EQ(app::wrapValue(QString::fromUtf16(GetParam().value)),
              QString::fromUtf16(GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(
    Values, WrapValueTest,
    ::testing::Values(WrapCase{u"", u""}, WrapCase{u"plain", u"plain"},
                      WrapCase{u"a<b", u"<![CDATA[a<b]]>"}, WrapCase{u"a>b", u"<![CDATA[a>b]]>"},
                      WrapCase{u"a&b \"q\" 'x'", u"a&b \"q\" 'x'"},
                      WrapCase{u"line1\r\nline2", u"<![CDATA[line1\r\nline2]]>"},
                      WrapCase{u"cr\ronly", u"<![CDATA[cr\ronly]]>"},
                      WrapCase{u"lf\nonly", u"<![CDATA[lf\nonly]]>"},
                      WrapCase{u"x]]>y", u"<![CDATA[x]]>y]]>"}, WrapCase{u"]]", u"]]"},
                      WrapCase{u"Zażółć gęślą", u"Zażółć gęślą"}));

class DocumentTimeTest : public ::testing::Test {
  protected:
    // fs_ is set up with the converter's own settings before each test, so documentTime is checked
    // with the format the application uses.
    void SetUp() override { app::applyConverterFormatSettings(fs_); }
    platform::TDateTime at(int y, int mo, int d, int h, int mi, int s, int ms) const {
        return *platform::encodeDate(y, mo, d) + *platform::encodeTime(h, mi, s, ms);
    }
    platform::FormatSettings fs_;
};

// Milliseconds are dropped, not rounded: 23:59:59.999 on 1999-12-31 still shows that day and
// second.
TEST_F(DocumentTimeTest, DateBlankAndTwentyFourHourTime) {
    EXPECT_EQ(app::documentTime(at(2017, 5, 4, 13, 7, 9, 0), fs_),
              QStringLiteral("2017-05-04 13:07:09"));
    EXPECT_EQ(app::documentTime(at(1999, 12, 31, 23, 59, 59, 999), fs_),
              QStringLiteral("1999-12-31 23:59:59"));
}

// A zero time part yields only the date; one millisecond more, as in the next test, brings back
// the 00:00:00 time.
TEST_F(DocumentTimeTest, ExactMidnightGivesOnlyTheDate) {
    EXPECT_EQ(app::documentTime(at(2024, 2, 29, 0, 0, 0, 0), fs_), QStringLiteral("2024-02-29"));
}

TEST_F(DocumentTimeTest, AMillisecondAfterMidnightKeepsTheTime) {
    EXPECT_EQ(app::documentTime(at(2024, 2, 29, 0, 0, 0, 1), fs_),
              QStringLiteral("2024-02-29 00:00:00"));
}

// Indentation is 1, 2, 4 and 5 spaces by depth, and ftString maps to VARCHAR and ftBoolean to INT.
// The rows count and lp come from the numbers passed, and a row may hold fewer fields than were
// declared.
TEST(TableDocumentTest, CompleteDocumentIsByteExact) {
    TableDocument doc;
    doc.addDeclaration();
    doc.addExportHeader(QStringLiteral("2017-05-04 13:07:09"));
    doc.addTableHeader(QStringLiteral("Firmy"));
    doc.addDescribeOpen();
    doc.addColumn(QStringLiteral("Nazwa"), TFieldType::ftString);
    doc.addColumn(QStringLiteral("Aktywna"), TFieldType::ftBoolean);
    doc.addDescribeClose();
    doc.addRowsOpen(2);
    doc.addRowOpen(1);
    doc.addRowField(QStringLiteral("Nazwa"), QStringLiteral("A&B <sp>"));
    doc.addRowField(QStringLiteral("Aktywna"), QStringLiteral("True"));
    doc.addRowClose();
    doc.addRowOpen(2);
    // An empty value gives an empty element with no CDATA.
    doc.addRowField(QStringLiteral("Nazwa"), QString());
    doc.addRowClose();
    doc.addClosing();

    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<export datetime=\"2017-05-04 13:07:09\" protocol=\"mysql\" version=\"1\">\r\n"
        " <table name=\"Firmy\">\r\n"
        "  <describe>\r\n"
        "    <field name=\"Nazwa\" type=\"VARCHAR\" />\r\n"
        "    <field name=\"Aktywna\" type=\"INT\" />\r\n"
        "  </describe>\r\n"
        "  <rows count=\"2\">\r\n"
        "    <row lp=\"1\">\r\n"
        "     <field name=\"Nazwa\"><![CDATA[A&B <sp>]]></field>\r\n"
        "     <field name=\"Aktywna\">True</field>\r\n"
        "    </row>\r\n"
        "    <row lp=\"2\">\r\n"
        "     <field name=\"Nazwa\"></field>\r\n"
        "    </row>\r\n"
        "  </rows>\r\n"
        " </table>\r\n"
        "</root>\r\n");
    EXPECT_EQ(doc.text(), expected);
}

// Pieces may be added alone, without a declaration or headers. Names go inside quotes as given,
// and ftMemo maps to TEXT.
TEST(TableDocumentTest, AttributeTextsAreNeitherWrappedNorEscaped) {
    TableDocument doc;
    doc.addTableHeader(QStringLiteral("a<b&\"c"));
    doc.addColumn(QStringLiteral("x>y"), TFieldType::ftMemo);
    EXPECT_EQ(doc.text(), QStringLiteral(" <table name=\"a<b&\"c\">\r\n"
                                         "    <field name=\"x>y\" type=\"TEXT\" />\r\n"));
}

}  // namespace
