/*
 * Writes small tables with TableWriter under the fixture's root and exports each one alone through
 * the converter's ImportTable. The sealed document is then decrypted from the working folder and
 * compared with the expected text byte for byte. The fixed parts of that text are UTF-8 literals:
 * a head with the describe section, one block per row and a closing tail, joined by a rows count
 * line. everyKind and its three rows cover each field kind with ordinary, boundary and null
 * values. Other tests change the regional settings, remove a memo's blob file, nest folders, or
 * pass files that are not tables.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "RunFixture.h"
#include "crypt/DYXCrypt.h"
#include "paradox/FieldKinds.h"
#include "paradoxwriter/TableWriter.h"
#include "platform/CodePages.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

namespace {

using paradoxwriter::Bcd;
using paradoxwriter::FieldLayout;
using paradoxwriter::TableLayout;
using paradoxwriter::TableWriter;
using paradoxwriter::Value;

// Native separator, since working-folder paths are built in native form.
const QString kSep = QDir::separator();
// The null Value; a field given it is written as an empty element.
constexpr std::monostate kNull{};

// One column of every kind a Paradox table has.
TableLayout everyKind() {
    TableLayout layout;
    // The same code page that SetUp passes to setSystemCodePages as the first value, so the
    // accented names and values round-trip.
    layout.codePage = 1250;
    // Sizes: 24 for the alpha field, 10 for the memo, blob, formatted, OLE and graphic fields, 4
    // for BCD and bytes, and 0 where the kind fixes the size itself.
    layout.fields = {{QStringLiteral("Nazwa"), 'A', 24},  {QStringLiteral("Data"), 'D', 0},
                     {QStringLiteral("Mała"), 'S', 0},    {QStringLiteral("Liczba"), 'I', 0},
                     {QStringLiteral("Kwota"), '$', 0},   {QStringLiteral("Ułamek"), 'N', 0},
                     {QStringLiteral("Aktywny"), 'L', 0}, {QStringLiteral("Uwagi"), 'M', 10},
                     {QStringLiteral("Dane"), 'B', 10},   {QStringLiteral("Format"), 'F', 10},
                     {QStringLiteral("Ole"), 'O', 10},    {QStringLiteral("Obraz"), 'G', 10},
                     {QStringLiteral("Czas"), 'T', 0},    {QStringLiteral("Stempel"), '@', 0},
                     {QStringLiteral("Nr"), '+', 0},      {QStringLiteral("Bcd"), '#', 4},
                     {QStringLiteral("Bajty"), 'Y', 4}};
    return layout;
}

// The expected head, in field order. The type word follows the kind letter, e.g. '$' and 'N' give
// DOUBLE, 'L' gives INT, and 'O', 'T', '+' and '#' give VARCHAR. The export datetime is the same
// in every expected document.
const char kEveryKindHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<export datetime=\"2017-05-04 13:07:09\" protocol=\"mysql\" version=\"1\">\r\n"
    " <table name=\"Wszystko\">\r\n"
    "  <describe>\r\n"
    "    <field name=\"Nazwa\" type=\"VARCHAR\" />\r\n"
    "    <field name=\"Data\" type=\"DATE\" />\r\n"
    "    <field name=\"Mała\" type=\"INT\" />\r\n"
    "    <field name=\"Liczba\" type=\"INT\" />\r\n"
    "    <field name=\"Kwota\" type=\"DOUBLE\" />\r\n"
    "    <field name=\"Ułamek\" type=\"DOUBLE\" />\r\n"
    "    <field name=\"Aktywny\" type=\"INT\" />\r\n"
    "    <field name=\"Uwagi\" type=\"TEXT\" />\r\n"
    "    <field name=\"Dane\" type=\"BLOB\" />\r\n"
    "    <field name=\"Format\" type=\"TEXT\" />\r\n"
    "    <field name=\"Ole\" type=\"VARCHAR\" />\r\n"
    "    <field name=\"Obraz\" type=\"BLOB\" />\r\n"
    "    <field name=\"Czas\" type=\"VARCHAR\" />\r\n"
    "    <field name=\"Stempel\" type=\"DATETIME\" />\r\n"
    "    <field name=\"Nr\" type=\"VARCHAR\" />\r\n"
    "    <field name=\"Bcd\" type=\"VARCHAR\" />\r\n"
    "    <field name=\"Bajty\" type=\"BLOB\" />\r\n"
    "  </describe>\r\n";

// Values line up with everyKind by position: text with angle brackets, a leap day, a negative
// short, money, 1e15, true, a memo with CR LF, a blob with a NUL, a time in milliseconds, a
// timestamp, an autoincrement value, a BCD with trailing zeros and bytes holding NULs.
std::vector<Value> firstRow() {
    return {QStringLiteral("Zażółć <gęślą> jaźń"),
            paradoxwriter::dayNumber(2024, 2, 29),
            qint64{-12},
            qint64{123456},
            1234.5,
            1e15,
            true,
            QStringLiteral("linia 1\r\nlinia 2"),
            QByteArray("AB\0C", 4),
            QByteArray("fmt"),
            QByteArray("ole"),
            QByteArray("gif"),
            qint64{(13 * 3600 + 7 * 60 + 9) * 1000},
            paradoxwriter::timestampMs(paradoxwriter::dayNumber(2017, 5, 4),
                                       (13 * 3600 + 7 * 60 + 9) * 1000),
            qint64{1},
            Bcd{QStringLiteral("-123.4500")},
            QByteArray("1\0"
                       "2\0",
                       4)};
}

// Text containing < or a line break is wrapped in CDATA. 1e15 prints as 1E15, true as True, and
// 46,989,000 ms as 13:07:09. The BCD drops its trailing zeros, and the bytes field drops its NUL
// units ("1\0" "2\0" gives 12), while the blob Dane keeps its NUL.
const char kFirstRow[] =
    "    <row lp=\"1\">\r\n"
    "     <field name=\"Nazwa\"><![CDATA[Zażółć <gęślą> jaźń]]></field>\r\n"
    "     <field name=\"Data\">2024-02-29</field>\r\n"
    "     <field name=\"Mała\">-12</field>\r\n"
    "     <field name=\"Liczba\">123456</field>\r\n"
    "     <field name=\"Kwota\">1234.5</field>\r\n"
    "     <field name=\"Ułamek\">1E15</field>\r\n"
    "     <field name=\"Aktywny\">True</field>\r\n"
    "     <field name=\"Uwagi\"><![CDATA[linia 1\r\nlinia 2]]></field>\r\n"
    "     <field name=\"Dane\">AB\0C</field>\r\n"
    "     <field name=\"Format\">fmt</field>\r\n"
    "     <field name=\"Ole\">ole</field>\r\n"
    "     <field name=\"Obraz\">gif</field>\r\n"
    "     <field name=\"Czas\">13:07:09</field>\r\n"
    "     <field name=\"Stempel\">2017-05-04 13:07:09</field>\r\n"
    "     <field name=\"Nr\">1</field>\r\n"
    "     <field name=\"Bcd\">-123.45</field>\r\n"
    "     <field name=\"Bajty\">12</field>\r\n"
    "    </row>\r\n";

// Boundary values: the last day of 1899, the largest short, one above the smallest 32-bit integer,
// a small fraction, a fifteen-digit number, false, nulls for the formatted memo, OLE and graphic
// fields, and time 0.
std::vector<Value> secondRow() {
    return {QStringLiteral("a&b \"c\" x]]y"),
            paradoxwriter::dayNumber(1899, 12, 31),
            qint64{32767},
            qint64{-2147483647},
            0.0001,
            999999999999999.0,
            false,
            QStringLiteral("bez łamania"),
            QByteArray("x<y"),
            kNull,
            kNull,
            kNull,
            qint64{0},
            paradoxwriter::timestampMs(paradoxwriter::dayNumber(2000, 1, 1), 0),
            qint64{2},
            Bcd{QStringLiteral("10.0000")},
            QByteArray("A\0B\0", 4)};
}

// Time 0 prints as 00:00:00 and a midnight timestamp as the date alone; 999999999999999.0 prints
// without exponent or fraction, 10.0000 prints as 10, and null fields give empty elements.
const char kSecondRow[] =
    "    <row lp=\"2\">\r\n"
    "     <field name=\"Nazwa\">a&b \"c\" x]]y</field>\r\n"
    "     <field name=\"Data\">1899-12-31</field>\r\n"
    "     <field name=\"Mała\">32767</field>\r\n"
    "     <field name=\"Liczba\">-2147483647</field>\r\n"
    "     <field name=\"Kwota\">0.0001</field>\r\n"
    "     <field name=\"Ułamek\">999999999999999</field>\r\n"
    "     <field name=\"Aktywny\">False</field>\r\n"
    "     <field name=\"Uwagi\">bez łamania</field>\r\n"
    "     <field name=\"Dane\"><![CDATA[x<y]]></field>\r\n"
    "     <field name=\"Format\"></field>\r\n"
    "     <field name=\"Ole\"></field>\r\n"
    "     <field name=\"Obraz\"></field>\r\n"
    "     <field name=\"Czas\">00:00:00</field>\r\n"
    "     <field name=\"Stempel\">2000-01-01</field>\r\n"
    "     <field name=\"Nr\">2</field>\r\n"
    "     <field name=\"Bcd\">10</field>\r\n"
    "     <field name=\"Bajty\">AB</field>\r\n"
    "    </row>\r\n";

std::vector<Value> nullRow() {
    // All 17 fields are null except index 14, the autoincrement field Nr, which is given 3.
    std::vector<Value> row(17, kNull);
    row[14] = qint64{3};
    return row;
}

// Each null field, the logical one included, still gets its empty element in layout order.
const char kNullRow[] =
    "    <row lp=\"3\">\r\n"
    "     <field name=\"Nazwa\"></field>\r\n"
    "     <field name=\"Data\"></field>\r\n"
    "     <field name=\"Mała\"></field>\r\n"
    "     <field name=\"Liczba\"></field>\r\n"
    "     <field name=\"Kwota\"></field>\r\n"
    "     <field name=\"Ułamek\"></field>\r\n"
    "     <field name=\"Aktywny\"></field>\r\n"
    "     <field name=\"Uwagi\"></field>\r\n"
    "     <field name=\"Dane\"></field>\r\n"
    "     <field name=\"Format\"></field>\r\n"
    "     <field name=\"Ole\"></field>\r\n"
    "     <field name=\"Obraz\"></field>\r\n"
    "     <field name=\"Czas\"></field>\r\n"
    "     <field name=\"Stempel\"></field>\r\n"
    "     <field name=\"Nr\">3</field>\r\n"
    "     <field name=\"Bcd\"></field>\r\n"
    "     <field name=\"Bajty\"></field>\r\n"
    "    </row>\r\n";

// The tail shared by every expected document, written after the last row.
const char kClosing[] = "  </rows>\r\n </table>\r\n</root>\r\n";

// The size comes from sizeof, so only the terminating NUL is dropped and NULs inside the literal
// (as in Dane) are kept. TEXT therefore needs an array such as kFirstRow; on a pointer, sizeof
// would give the pointer's size.
QString text(const char* utf8, std::size_t size) {
    return QString::fromUtf8(utf8, static_cast<qsizetype>(size - 1));
}
#define TEXT(literal) text(literal, sizeof(literal))

// Exports fixture tables written at test time, through the window's exporter, and reads the
// sealed documents back.
class DocumentExportTest : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The system code pages are set before any table is written or read.
        platform::setSystemCodePages(1250, 852);
        view_.source = root_;
        // These tests call ImportTable alone rather than a whole run, so the working folder is
        // created here.
        ASSERT_TRUE(QDir().mkpath(converter_->workingFolder()));
    }

    // Creates the table's folders and writes its rows at root_ joined directly with the native
    // form of relative; finish is called after the last row, and the returned path is what
    // ImportTable takes.
    QString write(const QString& relative, const TableLayout& layout,
                  const std::vector<std::vector<Value>>& rows) {
        const QString path = root_ + QDir::toNativeSeparators(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        TableWriter writer(path, layout);
        for (const auto& row : rows) {
            writer.addRow(row);
        }
        writer.finish();
        return path;
    }

    // A missing document returns a marker naming its path instead of throwing, so the absence
    // shows in the EXPECT_EQ failure.
    QString document(const QString& relative) const {
        const QString path = converter_->workingFolder() + kSep + relative;
        if (!QFile::exists(path)) {
            return QStringLiteral("<no file ") + path + u'>';
        }
        return TDYXCrypt().DecryptTextFromFile(path, QStringLiteral("mundivo"),
                                               QStringLiteral("blowfish"));
    }
};

// The document must be exactly head, count 3, three row blocks and tail. The status shows the
// table's base name, the second bar ends full at 3, processed reaches 3, and no message is shown.
TEST_F(DocumentExportTest, EveryKindIsWrittenByteExact) {
    const QString table =
        write(QStringLiteral("Wszystko.db"), everyKind(), {firstRow(), secondRow(), nullRow()});
    converter_->ImportTable(table);

    EXPECT_EQ(document(QStringLiteral("Wszystko.dyx")),
              TEXT(kEveryKindHead) + QStringLiteral("  <rows count=\"3\">\r\n") + TEXT(kFirstRow) +
                  TEXT(kSecondRow) + TEXT(kNullRow) + TEXT(kClosing));
    EXPECT_EQ(view_.status, QStringLiteral("Wszystko"));
    EXPECT_EQ(view_.p2Max(), 3);
    EXPECT_EQ(view_.p2Position, 3);
    EXPECT_EQ(view_.processed, 3);
    EXPECT_EQ(view_.messages, QStringList{});
}

// The upper-case .DB extension still gives X.dyx. With no rows the count is 0, the rows element is
// empty, and processed stays 0.
TEST_F(DocumentExportTest, EmptyTableHasCountZeroAndNoRows) {
    const QString table = write(QStringLiteral("X.DB"), everyKind(), {});
    converter_->ImportTable(table);
    EXPECT_EQ(
        document(QStringLiteral("X.dyx")),
        TEXT(kEveryKindHead).replace(QStringLiteral("\"Wszystko\""), QStringLiteral("\"X\"")) +
            QStringLiteral("  <rows count=\"0\">\r\n") + TEXT(kClosing));
    EXPECT_EQ(view_.processed, 0);
}

TEST_F(DocumentExportTest, StopEndsTheTableWithAnOpenRowAndStillWritesIt) {
    const QString table =
        write(QStringLiteral("Wszystko.db"), everyKind(), {firstRow(), secondRow(), nullRow()});
    // A stop is requested at the second row step: the document keeps count 3 and the first row,
    // then only the opening tag of row 2, then the usual tail.
    view_.onProcessMessages = [&] {
        if (view_.p2Position == 2) {
            view_.setTag(app::RunState::StopRequested);
        }
    };
    // State Running is set first, as a run would set it, before ImportTable is called on its own.
    view_.setTag(app::RunState::Running);
    converter_->ImportTable(table);

    EXPECT_EQ(document(QStringLiteral("Wszystko.dyx")),
              TEXT(kEveryKindHead) + QStringLiteral("  <rows count=\"3\">\r\n") + TEXT(kFirstRow) +
                  QStringLiteral("    <row lp=\"2\">\r\n") + TEXT(kClosing));
}

TEST_F(DocumentExportTest, ErrorInTheRowLoopWritesTheRowsSoFarAndPassesOn) {
    const QString table =
        write(QStringLiteral("Wszystko.db"), everyKind(), {firstRow(), secondRow(), nullRow()});
    // An exception at the same point: the document is still written with the first row and the
    // tail, but without row 2's opening tag, and the exception leaves ImportTable.
    view_.onProcessMessages = [&] {
        if (view_.p2Position == 2) {
            throw platform::Exception(QStringLiteral("przerwane"));
        }
    };
    EXPECT_THROW(converter_->ImportTable(table), platform::Exception);
    EXPECT_EQ(document(QStringLiteral("Wszystko.dyx")),
              TEXT(kEveryKindHead) + QStringLiteral("  <rows count=\"3\">\r\n") + TEXT(kFirstRow) +
                  TEXT(kClosing));
}

// One column of each kind the table engine knows, named after the kind.
TEST_F(DocumentExportTest, EveryFieldKindHasItsTypeWord) {
    // One field per entry of kFieldKinds, named with the kind's name. The size follows the kind's
    // rule: 8 for SizeByte, 10 for Blob, 2 for Decimals, and 0 for Fixed.
    TableLayout layout;
    for (const paradox::FieldKind& kind : paradox::kFieldKinds) {
        int size = 0;
        switch (kind.size) {
            case paradox::SizeRule::SizeByte:
                size = 8;
                break;
            case paradox::SizeRule::Blob:
                size = 10;
                break;
            case paradox::SizeRule::Decimals:
                size = 2;
                break;
            case paradox::SizeRule::Fixed:
                break;
        }
        layout.fields.push_back({QString::fromLatin1(kind.name), kind.letter, size});
    }
    converter_->ImportTable(write(QStringLiteral("Rodzaje.db"), layout, {}));

    // The type words agree kind for kind with everyKind's head, here listed under the kind names
    // in kFieldKinds order.
    EXPECT_EQ(document(QStringLiteral("Rodzaje.dyx")),
              QStringLiteral(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                  "<export datetime=\"2017-05-04 13:07:09\" protocol=\"mysql\" version=\"1\">\r\n"
                  " <table name=\"Rodzaje\">\r\n"
                  "  <describe>\r\n"
                  "    <field name=\"Alpha\" type=\"VARCHAR\" />\r\n"
                  "    <field name=\"Date\" type=\"DATE\" />\r\n"
                  "    <field name=\"Short\" type=\"INT\" />\r\n"
                  "    <field name=\"Long Integer\" type=\"INT\" />\r\n"
                  "    <field name=\"Money\" type=\"DOUBLE\" />\r\n"
                  "    <field name=\"Number\" type=\"DOUBLE\" />\r\n"
                  "    <field name=\"Logical\" type=\"INT\" />\r\n"
                  "    <field name=\"Memo\" type=\"TEXT\" />\r\n"
                  "    <field name=\"Binary\" type=\"BLOB\" />\r\n"
                  "    <field name=\"Formatted Memo\" type=\"TEXT\" />\r\n"
                  "    <field name=\"OLE\" type=\"VARCHAR\" />\r\n"
                  "    <field name=\"Graphic\" type=\"BLOB\" />\r\n"
                  "    <field name=\"Time\" type=\"VARCHAR\" />\r\n"
                  "    <field name=\"Timestamp\" type=\"DATETIME\" />\r\n"
                  "    <field name=\"Autoincrement\" type=\"VARCHAR\" />\r\n"
                  "    <field name=\"BCD\" type=\"VARCHAR\" />\r\n"
                  "    <field name=\"Bytes\" type=\"BLOB\" />\r\n"
                  "  </describe>\r\n"
                  "  <rows count=\"0\">\r\n") +
                  TEXT(kClosing));
}

// Puts the process-wide format settings back when the test ends.
class SavedFormatSettings {
  public:
    // The settings are copied at construction and assigned back on destruction, so the test's
    // changes do not reach later tests even when an expectation fails.
    SavedFormatSettings() : saved_(platform::formatSettings()) {}
    ~SavedFormatSettings() { platform::formatSettings() = saved_; }
    SavedFormatSettings(const SavedFormatSettings&) = delete;
    SavedFormatSettings& operator=(const SavedFormatSettings&) = delete;

  private:
    platform::FormatSettings saved_;
};

// Each regional setting that could shape a number, date, time or currency gets an unusual value.
// The document must still use dots, dashes, colons and no currency sign.
TEST_F(DocumentExportTest, RegionalSettingsDoNotReachTheDocument) {
    const SavedFormatSettings saved;
    platform::FormatSettings& regional = platform::formatSettings();
    regional.DecimalSeparator = u',';
    regional.ThousandSeparator = u' ';
    regional.DateSeparator = u'.';
    regional.TimeSeparator = u'.';
    regional.ShortDateFormat = QStringLiteral("d/m/yyyy");
    regional.LongDateFormat = QStringLiteral("dddd, d mmmm yyyy");
    regional.ShortTimeFormat = QStringLiteral("h:nn AMPM");
    regional.LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
    regional.CurrencyString = QStringLiteral("zł");
    regional.NegCurrFormat = 8;
    // The converter fixes its settings when the window is created.
    converter_ = std::make_unique<app::Converter>(view_, [] { return kClock; });

    TableLayout layout;
    // Sizes are left at their default except the BCD's 2. Północ holds a midnight timestamp, which
    // prints as the date alone.
    layout.fields = {{QStringLiteral("Data"), 'D'},    {QStringLiteral("Czas"), 'T'},
                     {QStringLiteral("Stempel"), '@'}, {QStringLiteral("Północ"), '@'},
                     {QStringLiteral("Kwota"), '$'},   {QStringLiteral("Ułamek"), 'N'},
                     {QStringLiteral("Bcd"), '#', 2}};
    layout.codePage = 1250;
    // 1 h 2 min 3 s is 3723 s, or 3,723,000 ms, printed as 01:02:03.
    const qint64 oneTwoThree = (1 * 3600 + 2 * 60 + 3) * 1000;
    const QString table =
        write(QStringLiteral("Daty.db"), layout,
              {{paradoxwriter::dayNumber(2024, 2, 29), oneTwoThree,
                paradoxwriter::timestampMs(paradoxwriter::dayNumber(2017, 5, 4), oneTwoThree),
                paradoxwriter::timestampMs(paradoxwriter::dayNumber(2000, 1, 1), 0), -1234.5, 0.001,
                Bcd{QStringLiteral("-123.45")}}});
    converter_->ImportTable(table);

    EXPECT_EQ(document(QStringLiteral("Daty.dyx")),
              QStringLiteral(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                  "<export datetime=\"2017-05-04 13:07:09\" protocol=\"mysql\" version=\"1\">\r\n"
                  " <table name=\"Daty\">\r\n"
                  "  <describe>\r\n"
                  "    <field name=\"Data\" type=\"DATE\" />\r\n"
                  "    <field name=\"Czas\" type=\"VARCHAR\" />\r\n"
                  "    <field name=\"Stempel\" type=\"DATETIME\" />\r\n"
                  "    <field name=\"Północ\" type=\"DATETIME\" />\r\n"
                  "    <field name=\"Kwota\" type=\"DOUBLE\" />\r\n"
                  "    <field name=\"Ułamek\" type=\"DOUBLE\" />\r\n"
                  "    <field name=\"Bcd\" type=\"VARCHAR\" />\r\n"
                  "  </describe>\r\n"
                  "  <rows count=\"1\">\r\n"
                  "    <row lp=\"1\">\r\n"
                  "     <field name=\"Data\">2024-02-29</field>\r\n"
                  "     <field name=\"Czas\">01:02:03</field>\r\n"
                  "     <field name=\"Stempel\">2017-05-04 01:02:03</field>\r\n"
                  "     <field name=\"Północ\">2000-01-01</field>\r\n"
                  "     <field name=\"Kwota\">-1234.5</field>\r\n"
                  "     <field name=\"Ułamek\">0.001</field>\r\n"
                  "     <field name=\"Bcd\">-123.45</field>\r\n"
                  "    </row>\r\n") +
                  TEXT(kClosing));
}

// A 300-character memo is kept in the blob file, while row 2's short memo stays in the record.
// With the blob file removed, only row 1's Memo element is left out, and its Id and Po fields and
// all of row 2 still print.
TEST_F(DocumentExportTest, FieldWhoseTextFailsIsLeftOutOfThatRowOnly) {
    TableLayout layout;
    layout.codePage = 1250;
    layout.fields = {{QStringLiteral("Id"), 'I', 0},
                     {QStringLiteral("Memo"), 'M', 20},
                     {QStringLiteral("Po"), 'A', 4}};
    const QString table = write(QStringLiteral("m.db"), layout,
                                {{qint64{1}, QString(300, u'x'), QStringLiteral("a")},
                                 {qint64{2}, QStringLiteral("krótki"), QStringLiteral("b")}});
    // Without its blob file the long memo cannot be read; the short one lives in the record.
    for (const QString& name :
         QDir(root_).entryList({QStringLiteral("m.mb"), QStringLiteral("m.MB")})) {
        ASSERT_TRUE(QFile::remove(root_ + name));
    }
    converter_->ImportTable(table);

    EXPECT_EQ(document(QStringLiteral("m.dyx")),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<export datetime=\"2017-05-04 13:07:09\" protocol=\"mysql\" "
                             "version=\"1\">\r\n"
                             " <table name=\"m\">\r\n"
                             "  <describe>\r\n"
                             "    <field name=\"Id\" type=\"INT\" />\r\n"
                             "    <field name=\"Memo\" type=\"TEXT\" />\r\n"
                             "    <field name=\"Po\" type=\"VARCHAR\" />\r\n"
                             "  </describe>\r\n"
                             "  <rows count=\"2\">\r\n"
                             "    <row lp=\"1\">\r\n"
                             "     <field name=\"Id\">1</field>\r\n"
                             "     <field name=\"Po\">a</field>\r\n"
                             "    </row>\r\n"
                             "    <row lp=\"2\">\r\n"
                             "     <field name=\"Id\">2</field>\r\n"
                             "     <field name=\"Memo\">krótki</field>\r\n"
                             "     <field name=\"Po\">b</field>\r\n"
                             "    </row>\r\n") +
                  TEXT(kClosing));
}

// A table two folders down gets its document in the same relative folders under the working
// folder, created as needed; only the table name and the one field line are checked.
TEST_F(DocumentExportTest, SubFoldersAreMirroredAndCreated) {
    TableLayout layout;
    layout.fields = {{QStringLiteral("Id"), 'I', 0}};
    const QString nested = write(QStringLiteral("a/b/Firmy.db"), layout, {{qint64{7}}});
    converter_->ImportTable(nested);
    const QString doc = document(QStringLiteral("a") + kSep + QStringLiteral("b") + kSep +
                                 QStringLiteral("Firmy.dyx"));
    EXPECT_TRUE(doc.contains(QStringLiteral(" <table name=\"Firmy\">\r\n"))) << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("     <field name=\"Id\">7</field>\r\n")));
}

TEST_F(DocumentExportTest, TableThatCannotBeOpenedLeavesItsSubFolderEmpty) {
    // 4096 junk bytes named like a table, in sub-folder c.
    const QString junk = root_ + QStringLiteral("c") + kSep + QStringLiteral("Thumbs.db");
    support::writeFile(junk, QByteArray(4096, '\x7f'));

    // Neither the junk file nor a missing path throws or shows a message. Folder c is still
    // mirrored but stays empty, and the status already shows the missing table's name.
    EXPECT_NO_THROW(converter_->ImportTable(junk));
    EXPECT_NO_THROW(converter_->ImportTable(root_ + QStringLiteral("missing.db")));
    const QDir mirrored(converter_->workingFolder() + kSep + QStringLiteral("c"));
    EXPECT_TRUE(mirrored.exists());
    EXPECT_TRUE(mirrored.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_FALSE(QFile::exists(converter_->workingFolder() + kSep + QStringLiteral("missing.dyx")));
    EXPECT_EQ(view_.status, QStringLiteral("missing"));
    EXPECT_EQ(view_.messages, QStringList{});
    EXPECT_EQ(view_.errors, QStringList{});
}

TEST_F(DocumentExportTest, DocumentThatCannotBeWrittenRaises) {
    TableLayout layout;
    layout.fields = {{QStringLiteral("Id"), 'I', 0}};
    const QString table = write(QStringLiteral("T.db"), layout, {{qint64{1}}});
    // A folder occupies the document's path, so writing T.dyx fails, and the failure must leave
    // ImportTable as some std::exception.
    ASSERT_TRUE(QDir().mkpath(converter_->workingFolder() + kSep + QStringLiteral("T.dyx")));
    EXPECT_THROW(converter_->ImportTable(table), std::exception);
}

}  // namespace
