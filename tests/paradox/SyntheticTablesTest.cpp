// Tables made by the fixture writer: every field kind, null and non-null, in every header version
// and several block sizes, with the texts the exported document needs.
#include <QRegularExpression>

#include "WriterTestSupport.h"
#include "paradoxwriter/MixedTable.h"

namespace {

using paradoxwriter::dayNumber;
using paradoxwriter::timestampMs;

// Being qint64, it makes h * kHour a 64-bit product, and ms() adds the smaller int terms to that.
constexpr qint64 kHour = 3'600'000;

// Time of day in milliseconds after midnight, for 'T' values and the time half of timestampMs;
// ms(13, 7, 9) is 46'800'000 + 420'000 + 9'000 = 47'229'000.
qint64 ms(int h, int m, int s, int milli = 0) {
    return h * kHour + m * 60'000 + s * 1000 + milli;
}

// Each int is cut to one char, so 0xFF or 0x80 land as those raw bytes, and zeros stay inside the
// array.
QByteArray bytes(std::initializer_list<int> list) {
    QByteArray b;
    for (const int x : list) {
        b.append(static_cast<char>(x));
    }
    return b;
}

// A header version and block size code to write a table in; PrintTo below names the pair in
// GoogleTest output.
struct FileFormat {
    int versionId;
    int blockSizeCode;
};

void PrintTo(const FileFormat& l, std::ostream* os) {
    *os << "version " << l.versionId << ", " << l.blockSizeCode << " KiB blocks";
}

// Seventeen fields, one per kind letter; the third member, where given, is the size. everyKindRows
// and TextsOfEveryValue index fields in this order.
std::vector<FieldLayout> everyKind() {
    return {{"Nazwa", 'A', 20}, {"Data", 'D'},       {"Krotka", 'S'},  {"Dluga", 'I'},
            {"Kwota", '$'},     {"Liczba", 'N'},     {"Flaga", 'L'},   {"Opis", 'M', 20},
            {"Dane", 'B', 12},  {"Format", 'F', 12}, {"Ole", 'O', 12}, {"Obraz", 'G', 12},
            {"Czas", 'T'},      {"Znacznik", '@'},   {"Licznik", '+'}, {"Dziesietna", '#', 2},
            {"Bajty", 'Y', 6}};
}

// One record to write and, position by position, the text asString must give for it.
struct Row {
    std::vector<Value> values;
    std::vector<QString> texts;  // null texts are empty; a null QString marks "cannot be written"
};

// Five records: one of ordinary values, one with every field null, and three of extremes such as
// negative numbers, dates from year 1 to 9999, empty or long blobs and memos, and times with
// milliseconds.
std::vector<Row> everyKindRows() {
    // The blob holds a NUL and a high byte; its expected text keeps the NUL, unlike an Alpha field
    // in AlphaTextEndsAtTheFirstNul.
    const QByteArray blob = bytes({0x01, 0x00, 'A', 'B', 0xFF});
    // 3002 bytes ending in a NUL and 0x80; its text keeps both.
    const QByteArray longBlob = QByteArray(3000, 'x') + bytes({0x00, 0x80});
    QString longBlobText = QString(3000, u'x') + QChar(0) + QChar(0x20AC);  // 0x80 is the euro sign
    // Texts follow each kind. Milliseconds are dropped, so 23:59:59.999 shows 23:59:59, and a
    // timestamp at midnight shows only its date. Floats may switch to exponent form such as
    // -1.5E20 or 1E-5. 'Y' texts read the six stored bytes as three little-endian 16-bit units, so
    // "AB" padded with zeros gives 0x4241, 0, 0, and 01 00 00 00 02 gives 1, 0, 2.
    return {
        {{QStringLiteral("Ala & <kot>"), dayNumber(2024, 2, 29), qint64(123), qint64(123456), 12.5,
          0.1, true, QStringLiteral("short memo"), blob, QByteArray("{\\rtf"), QByteArray(30, 'o'),
          longBlob, ms(13, 7, 9), timestampMs(dayNumber(2017, 5, 4), ms(13, 7, 9)), qint64(7),
          Bcd{"1234.56"}, QByteArray("AB")},
         {"Ala & <kot>", "2024-02-29", "123", "123456", "12.5", "0.1", "True", "short memo",
          QString(QChar(1)) + QChar(0) + "AB" + QChar(0x02D9), "{\\rtf", QString(30, u'o'),
          longBlobText, "13:07:09", "2017-05-04 13:07:09", "7", "1234.56",
          QString(QChar(0x4241)) + QChar(0) + QChar(0)}},
        {std::vector<Value>(17, std::monostate{}), std::vector<QString>(17, QStringLiteral(""))},
        {{QStringLiteral("  spaces kept  "), dayNumber(1899, 12, 29), qint64(-32767),
          qint64(-2147483647), -0.01, -1.5e20, false, QString(600, u'm'), QByteArray(1, '\0'),
          QByteArray(5000, 'f'), QByteArray("x"), QByteArray("tiny"), qint64(0),
          timestampMs(dayNumber(2040, 1, 1), 0), qint64(-5), Bcd{"-0.05"}, QByteArray("ABC")},
         {"  spaces kept  ", "1899-12-29", "-32767", "-2147483647", "-0.01", "-1.5E20", "False",
          QString(600, u'm'), QString(QChar(0)), QString(5000, u'f'), "x", "tiny", "00:00:00",
          "2040-01-01", "-5", "-0.05", QString(QChar(0x4241)) + QChar(u'C') + QChar(0)}},
        {{QStringLiteral("x"), dayNumber(9999, 12, 31), qint64(0), qint64(0), 0.0, 1e15, true,
          QStringLiteral("a\r\nb"), QByteArray(), QByteArray(), QByteArray(), QByteArray(),
          ms(23, 59, 59, 999), timestampMs(dayNumber(1850, 6, 15), ms(6, 30, 0)),
          qint64(2147483647), Bcd{"0"}, QByteArray("\x01\x00\x00\x00\x02", 5)},
         {"x", "9999-12-31", "0", "0", "0", "1E15", "True", "a\r\nb", "", "", "", "", "23:59:59",
          "1850-06-15 06:30:00", "2147483647", "0", QString(QChar(1)) + QChar(0) + QChar(2)}},
        {{QStringLiteral("y"), dayNumber(1, 1, 1), qint64(32767), qint64(1), 999999999999999.0,
          0.00001, false, QString(), QByteArray(), QByteArray(), QByteArray(), QByteArray(),
          ms(0, 0, 0, 1), timestampMs(dayNumber(2038, 1, 19), ms(3, 14, 8, 500)), qint64(1),
          Bcd{"99999999999999999999999999999.99"}, QByteArray()},
         {"y", "0001-01-01", "32767", "1", "999999999999999", "1E-5", "False", "", "", "", "", "",
          "00:00:00", "2038-01-19 03:14:08", "1", "99999999999999999999999999999.99", ""}},
    };
}

// Parameterised by FileFormat, so the same table is written and read in each version and block
// size listed below.
class EveryKind : public WrittenTables, public ::testing::WithParamInterface<FileFormat> {};

TEST_P(EveryKind, TextsOfEveryValue) {
    TableLayout layout;
    layout.fields = everyKind();
    layout.versionId = GetParam().versionId;
    layout.blockSizeCode = GetParam().blockSizeCode;
    // Header and text are both in 1250, the page the expected texts of everyKindRows assume.
    layout.codePage = 1250;
    layout.textCodePage = 1250;
    layout.sortOrderName = "anpolish";
    const auto rows = everyKindRows();
    // The writer takes only the values; the texts stay in rows for comparison.
    std::vector<std::vector<Value>> values;
    for (const auto& r : rows) {
        values.push_back(r.values);
    }
    auto t = open(write(QStringLiteral("WSZYSTKO.DB"), layout, values));
    // ASSERT stops on a wrong count, because the loop below indexes 17 fields.
    ASSERT_EQ(t->fieldCount(), 17);
    EXPECT_EQ(t->recordCount(), static_cast<qint64>(rows.size()));
    EXPECT_EQ(t->versionId(), GetParam().versionId);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_FALSE(t->eof());
        for (int f = 0; f < 17; ++f) {
            // Rows are numbered from 1 and fields are named as read from the file.
            SCOPED_TRACE(QStringLiteral("row %1 field %2")
                             .arg(r + 1)
                             .arg(t->fieldDefs()[f].Name)
                             .toStdString());
            const QString& expected = rows[r].texts[static_cast<std::size_t>(f)];
            // A field counts as null when its value was std::monostate or its text is empty. So
            // empty byte arrays and the null QString memo must also read as null.
            const bool null = std::holds_alternative<std::monostate>(
                                  rows[r].values[static_cast<std::size_t>(f)]) ||
                              expected.isEmpty();
            EXPECT_EQ(t->isNull(f), null);
            EXPECT_EQ(t->asString(f), expected);
        }
        t->next();
    }
    // After the fifth next() the table must be at its end, with no extra record.
    EXPECT_TRUE(t->eof());
}

// Versions 3 to 12 and block size codes 1 to 32; version 12 is tried with two block sizes.
INSTANTIATE_TEST_SUITE_P(Formats, EveryKind,
                         ::testing::Values(FileFormat{3, 1}, FileFormat{4, 2}, FileFormat{9, 2},
                                           FileFormat{11, 4}, FileFormat{12, 16},
                                           FileFormat{12, 32}));

class SyntheticTables : public WrittenTables {};

// Each Polish page is paired with its sort order name, and the field name holds a Polish letter
// that must read back unchanged.
TEST_F(SyntheticTables, PolishTextInBothPolishCodePages) {
    // 35 characters, within the Alpha field's 60.
    const QString polish = QStringLiteral("Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
    for (const int codePage : {852, 1250}) {
        SCOPED_TRACE(codePage);
        TableLayout layout;
        layout.codePage = codePage;
        layout.sortOrderName = codePage == 852 ? "polish" : "anpolish";
        layout.fields = {{QStringLiteral("Ilość"), 'A', 60}, {"Uwagi", 'M', 40}};
        // Memo texts of 20, 350 and 3500 characters against a memo size of 40, so short and long
        // memo storage are both read.
        const QString inSlot = polish.repeated(10);
        const QString ownBlock = polish.repeated(100);
        auto t = open(write(QStringLiteral("pl%1.db").arg(codePage), layout,
                            {{polish, polish.left(20)}, {polish, inSlot}, {polish, ownBlock}}));
        EXPECT_EQ(t->fieldDefs()[0].Name, QStringLiteral("Ilość"));
        EXPECT_EQ(t->asString(0), polish);
        EXPECT_EQ(t->asString(1), polish.left(20));
        t->next();
        EXPECT_EQ(t->asString(1), inSlot);
        t->next();
        EXPECT_EQ(t->asString(0), polish);
        EXPECT_EQ(t->asString(1), ownBlock);
    }
}

// With system pages set to 1252 and 850 and a table in 852, ó comes back. The letters ż, ł and ć,
// which 1252 lacks, come back as '?'.
TEST_F(SyntheticTables, LettersTheAnsiPageLacksBecomeQuestionMarks) {
    platform::setSystemCodePages(1252, 850);
    TableLayout layout;
    layout.codePage = 852;
    layout.fields = {{"Nazwa", 'A', 20}};
    auto t = open(write(QStringLiteral("t.db"), layout, {{QStringLiteral("Zażółć")}}));
    EXPECT_EQ(t->asString(0), QStringLiteral("Za?ó??"));
}

// No codePage is set, so the header reports 0 while the text is written in 852.
TEST_F(SyntheticTables, TablesWithoutCodePageUseTheOemPage) {
    TableLayout layout;
    layout.versionId = 4;
    layout.textCodePage = 852;
    layout.fields = {{"Nazwa", 'A', 20}};
    const QString path = write(QStringLiteral("old.db"), layout, {{QStringLiteral("źdźbło")}});
    auto t = open(path);
    EXPECT_EQ(t->codePage(), 0);
    EXPECT_EQ(t->asString(0), QStringLiteral("źdźbło"));
    // After the OEM page is switched to 437, a reopened table decodes the same stored bytes
    // differently. So a table with code page 0 is read in the OEM page current at open.
    platform::setSystemCodePages(1250, 437);
    EXPECT_NE(open(path)->asString(0), QStringLiteral("źdźbło"));
}

TEST_F(SyntheticTables, AlphaTextEndsAtTheFirstNul) {
    TableLayout layout;
    layout.fields = {{"A", 'A', 10}};
    // The length is given explicitly, so the NUL and "cd" are stored. Reading stops at the NUL.
    auto t = open(write(QStringLiteral("t.db"), layout, {{QByteArray("ab\0cd", 5)}}));
    EXPECT_EQ(t->asString(0), QStringLiteral("ab"));
}

// Each blob kind gets sizes below, at and above 2040 and 2048 bytes, up to 40002. Pictures both
// with and without a leading "BM" are included.
TEST_F(SyntheticTables, BlobsInEveryPlaceAndBothPictureKinds) {
    TableLayout layout;
    layout.fields = {{"Id", 'I'}, {"Bin", 'B', 10}, {"Pic", 'G', 30}, {"Ole", 'O', 10}};
    QByteArray picture = "BM" + QByteArray(40000, '\x7F');
    const std::vector<std::vector<Value>> rows = {
        {qint64(1), QByteArray("in a slot"), QByteArray("BMsmall"), QByteArray("ole data")},
        {qint64(2), QByteArray(2048, '\x01'), picture, QByteArray(2041, 'o')},
        {qint64(3), QByteArray(2049, '\x02'), QByteArray(2040, 'p'), QByteArray(9000, 'O')},
    };
    auto t = open(write(QStringLiteral("blobs.db"), layout, rows));
    EXPECT_TRUE(t->hasBlobFile());
    for (const auto& row : rows) {
        ASSERT_FALSE(t->eof());
        // Field 0 is only the Id; fields 1 to 3 are the blobs.
        for (int f = 1; f < 4; ++f) {
            SCOPED_TRACE(f);
            EXPECT_EQ(t->asBytes(f), std::get<QByteArray>(row[static_cast<std::size_t>(f)]));
            // asString must give one character per stored byte.
            EXPECT_EQ(t->asString(f).size(),
                      std::get<QByteArray>(row[static_cast<std::size_t>(f)]).size());
        }
        t->next();
    }
}

// 1000 keyed rows at block size code 1 must still come back in the order they were written.
TEST_F(SyntheticTables, ManyBlocksKeyedInWrittenOrder) {
    TableLayout layout;
    layout.blockSizeCode = 1;
    layout.keyFields = 1;
    layout.fields = {{"Id", '+'}, {"Name", 'A', 100}, {"Memo", 'M', 11}};
    std::vector<std::vector<Value>> rows;
    for (int i = 1; i <= 1000; ++i) {
        // i % 7 gives 0 to 6 repeats, so every seventh memo is empty and the others run from 7 to
        // 60 characters, against a memo size of 11.
        rows.push_back({qint64(i), QStringLiteral("row %1").arg(i),
                        QStringLiteral("memo %1 ").arg(i).repeated(i % 7)});
    }
    auto t = open(write(QStringLiteral("many.db"), layout, rows));
    EXPECT_EQ(t->recordCount(), 1000);
    int i = 0;
    for (; !t->eof(); t->next()) {
        ++i;
        // The '+' field reads back as 1, 2, ... in write order.
        ASSERT_EQ(t->asString(0), QString::number(i));
        ASSERT_EQ(t->asString(1), QStringLiteral("row %1").arg(i));
        ASSERT_EQ(t->asString(2), QStringLiteral("memo %1 ").arg(i).repeated(i % 7));
    }
    EXPECT_EQ(i, 1000);
}

// With no rows, both counts are 0, eof() is true at once, and the field definitions are still
// read.
TEST_F(SyntheticTables, EmptyTables) {
    for (const int version : {3, 12}) {
        TableLayout layout;
        layout.versionId = version;
        layout.fields = {{"Id", 'I'}, {"Notes", 'M', 20}};
        auto t = open(write(QStringLiteral("empty%1.db").arg(version), layout, {}));
        EXPECT_EQ(t->recordCount(), 0);
        EXPECT_EQ(t->chainRecordCount(), 0);
        EXPECT_TRUE(t->eof());
        EXPECT_EQ(t->fieldDefs()[1].DataType, paradox::TFieldType::ftMemo);
    }
}

TEST_F(SyntheticTables, StaleHeaderCountStillDeliversEveryRecord) {
    TableLayout layout;
    layout.fields = {{"Id", 'I'}};
    std::vector<std::vector<Value>> rows;
    for (int i = 0; i < 700; ++i) {
        rows.push_back({qint64(i)});
    }
    const QString path = write(QStringLiteral("stale.db"), layout, rows);
    QByteArray data = support::readFile(path);
    data[6] = 3;  // the header now says 3 records
    data[7] = 0;
    support::writeFile(path, data);
    auto t = open(path);
    // recordCount() reports the header's 3, while chainRecordCount() counts the 700 records
    // present. The loop below walks all 700, so iteration does not stop at the header count.
    EXPECT_EQ(t->recordCount(), 3);
    EXPECT_EQ(t->chainRecordCount(), 700);
    int n = 0;
    for (; !t->eof(); t->next()) {
        // Values come back in write order, 0 to 699.
        EXPECT_EQ(t->asInteger(0), n);
        ++n;
    }
    EXPECT_EQ(n, 700);
}

// One table is opened with the fixture's settings and one with regional ones; both settings
// objects are then changed before any text is read.
TEST_F(SyntheticTables, TextsFollowTheSettingsGivenWhenTheTableIsOpened) {
    TableLayout layout;
    layout.fields = {{"Data", 'D'},  {"Czas", 'T'},   {"Znacznik", '@'},
                     {"Kwota", '$'}, {"Liczba", 'N'}, {"Dziesietna", '#', 2}};
    const QString db =
        write(QStringLiteral("ustawienia.db"), layout,
              {{dayNumber(2024, 2, 29), ms(13, 7, 9),
                timestampMs(dayNumber(2017, 5, 4), ms(13, 7, 9)), 1234.5, -0.25, Bcd{"-123.45"}}});
    platform::FormatSettings regional = settings_;
    regional.DecimalSeparator = u',';
    regional.DateSeparator = u'.';
    regional.TimeSeparator = u'.';
    // '/' prints the DateSeparator, so 29 February 2024 gives 29.02.2024. The TimeSeparator '.'
    // gives 13.07.09.
    regional.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    regional.LongTimeFormat = QStringLiteral("h:nn:ss");
    auto converterTable = open(db);
    auto regionalTable = paradox::Table::open(db, regional);
    // Each table keeps the settings it was opened with.
    regional.DecimalSeparator = u'#';
    // Had either table read its settings later, the texts below would show '#' or a bare year.
    settings_.ShortDateFormat = QStringLiteral("yyyy");

    const QStringList converterTexts = {QStringLiteral("2024-02-29"),
                                        QStringLiteral("13:07:09"),
                                        QStringLiteral("2017-05-04 13:07:09"),
                                        QStringLiteral("1234.5"),
                                        QStringLiteral("-0.25"),
                                        QStringLiteral("-123.45")};
    // The timestamp joins short date and long time with a space.
    const QStringList regionalTexts = {QStringLiteral("29.02.2024"),
                                       QStringLiteral("13.07.09"),
                                       QStringLiteral("04.05.2017 13.07.09"),
                                       QStringLiteral("1234,5"),
                                       QStringLiteral("-0,25"),
                                       QStringLiteral("-123,45")};
    for (int f = 0; f < converterTexts.size(); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(converterTable->asString(f), converterTexts[f]);
        EXPECT_EQ(regionalTable->asString(f), regionalTexts[f]);
    }
}

TEST_F(SyntheticTables, MixedBenchmarkTableReadsBack) {
    // writeMixedTable fills the file itself, so path() only names it in the temporary folder.
    const QString db = path(QStringLiteral("MIX.DB"));
    paradoxwriter::writeMixedTable(db, 250, 1250);
    auto t = open(db);
    EXPECT_EQ(t->recordCount(), 250);
    EXPECT_EQ(t->fieldDefs()[2].Name, QStringLiteral("Ilość"));
    const QString memo = QStringLiteral("Uwagi do pozycji: zażółć gęślą jaźń. ").repeated(8);
    // t->next() runs in the increment, after each record's checks.
    for (int i = 0; i < 250; ++i, t->next()) {
        ASSERT_FALSE(t->eof());
        ASSERT_EQ(t->asString(1), QStringLiteral("Towar nr %1 źdźbło").arg(i));
        // Field 2 is null in every tenth record, starting with record 0.
        ASSERT_EQ(t->isNull(2), i % 10 == 0);
        // Expected is i, a dot and i % 100 in two digits, minus trailing zeros and a bare dot. So
        // i = 10 gives "10.10" then "10.1", i = 100 gives "100.00" then "100", and i = 5 stays
        // "5.05".
        ASSERT_EQ(t->asString(9), QStringLiteral("%1.%2")
                                      .arg(i)
                                      .arg(i % 100, 2, 10, QLatin1Char('0'))
                                      .remove(QRegularExpression(QStringLiteral("\\.?0+$"))));
        // The long memo appears in records 0, 100 and 200 only.
        ASSERT_EQ(t->asString(10), i % 100 == 0 ? memo : QStringLiteral("krótka"));
    }
    EXPECT_TRUE(t->eof());
}

// A value stored in a '#' field with the given decimals, and its expected text.
struct BcdCase {
    int decimals;
    const char* stored;
    const char* text;
};

void PrintTo(const BcdCase& c, std::ostream* os) {
    *os << c.stored << " with " << c.decimals << " decimals";
}

class BcdScales : public WrittenTables, public ::testing::WithParamInterface<BcdCase> {};

// The text keeps at most four decimals, rounding half away from zero and dropping trailing zeros
// and a bare dot. For example, 13.123457 gives 13.1235, -0.00005 gives -0.0001, 9.99995 carries to
// 10, and -0.000049 gives a plain 0 with no sign.
TEST_P(BcdScales, FourDecimalsTrailingZerosDropped) {
    TableLayout layout;
    layout.fields = {{"B", '#', GetParam().decimals}};
    auto t = open(write(QStringLiteral("bcd.db"), layout, {{Bcd{GetParam().stored}}}));
    EXPECT_FALSE(t->isNull(0));
    EXPECT_EQ(t->asString(0), QString::fromLatin1(GetParam().text));
}

// With 0 decimals a 20-digit integer comes back exactly; with 32 decimals the value still rounds
// to four.
INSTANTIATE_TEST_SUITE_P(
    Values, BcdScales,
    ::testing::Values(BcdCase{0, "12345678901234567890", "12345678901234567890"},
                      BcdCase{0, "-7", "-7"}, BcdCase{2, "0.10", "0.1"},
                      BcdCase{2, "-1234.50", "-1234.5"}, BcdCase{4, "3.1416", "3.1416"},
                      BcdCase{6, "13.123457", "13.1235"}, BcdCase{6, "0.000049", "0"},
                      BcdCase{6, "-0.00005", "-0.0001"}, BcdCase{6, "-0.000049", "0"},
                      BcdCase{6, "9.99995", "10"}, BcdCase{32, "0.99995", "1"},
                      BcdCase{32, "0.12345678901234567890123456789012", "0.1235"}));

}  // namespace
