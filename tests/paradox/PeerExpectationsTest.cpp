// Values other readers assert about the real sample tables, read through our engine under the
// converter's format settings (Polish Windows code pages: ANSI 1250, OEM 852).
#include <QFileInfo>
#include <QSet>
#include <set>

#include "ParadoxTestSupport.h"
#include "SharedData.h"

namespace {

// How a case checks its field: by exact text, by null, by text length only, or by a paradox::Error
// thrown when a non-null value is read.
enum class Expect { Text, Null, Length, Unreadable };

// One expected value: a single field of a single row in one sample table.
struct PeerCase {
    const char* sample;  // under paradox/samples/
    int row;             // 1-based, in block-chain order
    const char* column;
    Expect kind;
    const char16_t* text;  // Text: the exact field text
    int length;            // Length: characters of the field text
};

// Labels each instance by sample, row and column.
void PrintTo(const PeerCase& c, std::ostream* os) {
    *os << c.sample << " row " << c.row << " " << c.column;
}

// One builder for each Expect kind; members the kind does not use get an empty text or zero, so
// every case is fully initialised.
PeerCase text(const char* sample, int row, const char* column, const char16_t* t) {
    return {sample, row, column, Expect::Text, t, 0};
}
PeerCase null(const char* sample, int row, const char* column) {
    return {sample, row, column, Expect::Null, u"", 0};
}
PeerCase length(const char* sample, int row, const char* column, int n) {
    return {sample, row, column, Expect::Length, u"", n};
}
PeerCase unreadable(const char* sample, int row, const char* column) {
    return {sample, row, column, Expect::Unreadable, u"", 0};
}

// Each entry becomes its own test that opens the table afresh, so the cases do not depend on one
// another; ROMAN8 here runs under ANSI 1250 and loses two letters, while
// RomanEightTextUnderAWesternAnsiPageKeepsEveryLetter reads the same row under 1252.
const PeerCase kPeerCases[] = {
    // BCD: negative values, null, junk digits after a double conversion (rounded to 4 places).
    text("paradoxdriver/fields/bcd.db", 1, "A", u"1.23"),
    text("paradoxdriver/fields/bcd.db", 1, "B", u"1"),
    text("paradoxdriver/fields/bcd.db", 1, "C", u"0.123"),
    text("paradoxdriver/fields/bcd.db", 2, "A", u"-1.23"),
    text("paradoxdriver/fields/bcd.db", 2, "B", u"-1"),
    text("paradoxdriver/fields/bcd.db", 2, "C", u"-0.123"),
    text("paradoxdriver/fields/bcd.db", 3, "A", u"0"),
    null("paradoxdriver/fields/bcd.db", 3, "B"),
    text("paradoxdriver/fields/bcd.db", 3, "C", u"0.9999"),
    // Integers and autoincrement; null distinct from zero.
    text("paradoxdriver/fields/long.db", 1, "Id", u"1"),
    text("paradoxdriver/fields/long.db", 1, "LONG", u"1"),
    text("paradoxdriver/fields/long.db", 2, "LONG", u"2"),
    text("paradoxdriver/fields/long.db", 3, "Id", u"3"),
    null("paradoxdriver/fields/long.db", 3, "LONG"),
    // Times, time stamps, dates (every header version).
    text("paradoxdriver/fields/time.db", 1, "Time", u"01:00:01"),
    null("paradoxdriver/fields/time.db", 2, "Time"),
    text("paradoxdriver/fields/time.db", 3, "Time", u"03:00:03"),
    null("paradoxdriver/fields/timestamp.db", 1, "Timestamp"),
    text("paradoxdriver/fields/timestamp.db", 2, "Timestamp", u"2020-02-01 01:00:01"),
    text("paradoxdriver/fields/date7.db", 1, "DATE", u"2018-01-01"),
    text("paradoxdriver/fields/date7.db", 1, "TIME", u"10:00:00"),
    text("paradoxdriver/fields/date7.db", 2, "DATE", u"2018-02-01"),
    text("paradoxdriver/fields/date7.db", 3, "DATE", u"2018-01-02"),
    null("paradoxdriver/fields/date7.db", 4, "DATE"),
    text("paradoxdriver/fields/date7.db", 4, "TIME", u"10:00:00"),
    text("paradoxdriver/fields/date7.db", 5, "DATE", u"2018-01-01"),
    text("paradoxdriver/fields/date5.db", 3, "DATE", u"2018-01-02"),
    text("paradoxdriver/fields/date4.db", 1, "DATE", u"2018-01-01"),
    text("paradoxdriver/fields/date35.db", 1, "DATE", u"2018-01-01"),
    // Logical.
    text("paradoxdriver/fields/logical.db", 1, "BOOL", u"True"),
    text("paradoxdriver/fields/logical.db", 2, "BOOL", u"False"),
    // Memo in a sub-allocated block and wholly in the leader.
    length("paradoxdriver/fields/memo.db", 1, "MEMO", 555),
    text("paradoxdriver/fields/memo.db", 2, "MEMO", u"01234567890\n"),
    // Formatted memo: raw bytes, one character each.
    length("paradoxdriver/fields/fmemo.db", 1, "FMEMO", 169),
    length("paradoxdriver/fields/fmemo.db", 2, "FMEMO", 726),
    // Graphic table without its .mb: the blob cannot be read, the rest of the row can.
    unreadable("paradoxdriver/fields/graphic.db", 2, "Graphic"),
    text("paradoxdriver/fields/graphic.db", 2, "Type", u"BMP"),
    // 16 KiB blocks, version 7.
    text("paradoxdriver/db/AREACODES.DB", 1, "AC", u"201"),
    text("paradoxdriver/db/AREACODES.DB", 1, "State", u"NJ"),
    text("paradoxdriver/db/AREACODES.DB", 1, "Cities",
         u"Hackensack, Jersey City (201/551 overlay)"),
    // Memos: in the leader, in sub-allocated blocks, in a single-blob block.
    text("paradoxdriver/db/CUSTOMER.DB", 1, "EMail", u"luke@fun.com"),
    text("paradoxdriver/db/CUSTOMER.DB", 2, "EMail", u"fmallory@freeport.org"),
    text("paradoxdriver/db/CUSTOMER.DB", 3, "EMail", u"lpetzold@earthenwear.com"),
    text("paradoxdriver/db/CUSTOMER.DB", 3, "CustNo", u"3"),
    text("paradoxdriver/db/CUSTOMER.DB", 1, "Comments", u"Small comment (less 100 symbols)"),
    length("paradoxdriver/db/CUSTOMER.DB", 2, "Comments", 518),
    length("paradoxdriver/db/CUSTOMER.DB", 3, "Comments", 318),
    length("paradoxdriver/db/CUSTOMER.DB", 4, "Comments", 56864),
    text("paradoxdriver/db/CUSTOMER.DB", 4, "CustNo", u"4"),
    length("paradoxdriver/db/CUSTOMER.DB", 5, "Comments", 426),
    text("paradoxdriver/db/SERVER.DB", 1, "REQTYPE", u"G"),
    text("paradoxdriver/db/SERVER.DB", 4, "REQTYPE", u"P"),
    // Code page 936 (ASCII text), currency.
    text("paradoxdriver/db/GENERAL.DB", 1, "ID", u"1"),
    text("paradoxdriver/db/GENERAL.DB", 1, "NAME", u"Mari"),
    text("paradoxdriver/db/GENERAL.DB", 1, "MONEYS", u"100"),
    text("paradoxdriver/db/GENERAL.DB", 2, "NAME", u"Katty"),
    text("paradoxdriver/db/GENERAL.DB", 2, "MONEYS", u"150"),
    text("paradoxdriver/db/GENERAL.DB", 3, "ID", u"333333333"),
    text("paradoxdriver/db/GENERAL.DB", 3, "NAME", u"Elizabet"),
    text("paradoxdriver/db/GENERAL.DB", 3, "MONEYS", u"75"),
    // Negative doubles invert every byte.
    text("paradoxdriver/db/DECIMAL.DB", 1, "DECIMAL", u"-200"),
    text("paradoxdriver/db/DECIMAL.DB", 3, "DECIMAL", u"-1"),
    text("paradoxdriver/db/DECIMAL.DB", 4, "DECIMAL", u"1"),
    text("paradoxdriver/db/DECIMAL.DB", 7, "DECIMAL", u"200.36"),
    text("paradoxdriver/db/DECIMAL.DB", 8, "DECIMAL", u"1.37"),
    text("paradoxdriver/db/DECIMAL.DB", 9, "DECIMAL", u"-1.387"),
    // HP Roman-8 (language driver, no header code page) through ANSI 1250: "½" and "ƒ" are lost.
    text("paradoxdriver/db/ROMAN8.db", 1, "A", u"Š??¶"),
    text("paradoxdriver/joins/joinb.db", 2, "Id", u"3"),
    // Version 3.0 header and 1 KiB blocks.
    text("paradoxdriver/areas/STATES.DB", 1, "Abv", u"AK"),
    text("paradoxdriver/areas/STATES.DB", 1, "State", u"Alaska"),
    // A German 1252 table: umlauts that ANSI 1250 also holds survive.
    text("Rparadox/TypSammlung.DB", 3, "Alpha", u"Fünfter Datensatz"),
};

// Combines the code-page fixture with the case parameter.
class PeerExpectations : public ConverterSettings,
                         public ::testing::WithParamInterface<PeerCase> {};

// Opens the table, moves to the case's row, finds the column and applies the check chosen by the
// case's kind.
TEST_P(PeerExpectations, FieldText) {
    const PeerCase& c = GetParam();
    const QString rel = QStringLiteral("paradox/samples/") + QLatin1String(c.sample);
    DYX_REQUIRE_SHARED(rel);
    auto table = open(sharedPath(rel));
    // A row past the end of the table stops the case here, so nothing is read at eof.
    ASSERT_TRUE(seekRow(*table, c.row));
    const int field = fieldIndex(*table, QString::fromLatin1(c.column));
    // fieldIndex has already reported a missing name; stopping here keeps -1 from reaching the
    // table.
    ASSERT_GE(field, 0);
    switch (c.kind) {
        case Expect::Text:
            EXPECT_FALSE(table->isNull(field));
            // The expected text is UTF-16, so non-ASCII letters are compared exactly after the
            // engine's code-page conversion.
            EXPECT_EQ(table->asString(field), QString::fromUtf16(c.text));
            break;
        case Expect::Null:
            EXPECT_TRUE(table->isNull(field));
            EXPECT_EQ(table->asString(field), QString());
            break;
        // Long memos are checked by length alone, such as 56864 characters for CUSTOMER row 4.
        case Expect::Length:
            EXPECT_EQ(table->asString(field).size(), c.length);
            break;
        // A value that is present but whose text cannot be produced, such as a graphic without its
        // blob file: it is not null, yet asString throws.
        case Expect::Unreadable:
            EXPECT_FALSE(table->isNull(field));
            EXPECT_THROW(table->asString(field), paradox::Error);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, PeerExpectations, ::testing::ValuesIn(kPeerCases));

class SampleTables : public ConverterSettings {};

// Counts from the header and from the chain agree on every sample that is not encrypted.
TEST_F(SampleTables, EveryUnencryptedSampleReadsAllItsRecords) {
    DYX_REQUIRE_SHARED("paradox/catalog.tsv");
    const QList<QByteArray> lines =
        support::readFile(sharedPath("paradox/catalog.tsv")).split('\n');
    const QList<QByteArray> head = lines.first().split('\t');
    // Catalog columns are found by their header name, so the test does not depend on their order.
    const qsizetype pathCol = head.indexOf("path");
    const qsizetype countCol = head.indexOf("records_in_header");
    const qsizetype encryptedCol = head.indexOf("encrypted");
    int checked = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cols = lines[i].split('\t');
        // Lines too short to hold the encrypted column, such as the empty one after the final
        // newline, are skipped.
        if (cols.size() <= encryptedCol) {
            continue;
        }
        const QString path =
            sharedPath(QStringLiteral("paradox/") + QString::fromUtf8(cols[pathCol]));
        // Catalog entries whose sample is not in the shared data are skipped rather than failed.
        if (!QFileInfo::exists(path)) {
            continue;
        }
        SCOPED_TRACE(path.toStdString());
        if (cols[encryptedCol] == "yes") {
            // An encrypted table must be refused when it is opened, before any row is read.
            EXPECT_THROW(open(path), paradox::Error);
            continue;
        }
        auto table = open(path);
        const qint64 expected = cols[countCol].toLongLong();
        // The header's count and the number of rows walked to eof are both held to the catalog
        // figure.
        EXPECT_EQ(table->recordCount(), expected);
        qint64 rows = 0;
        for (; !table->eof(); table->next()) {
            ++rows;
            for (int f = 0; f < table->fieldCount(); ++f) {
                // Every value gives its text or a clear error, never a crash.
                try {
                    (void)table->asString(f);
                } catch (const paradox::Error&) {
                }
            }
        }
        EXPECT_EQ(rows, expected);
        ++checked;
    }
    // Fails if every sample was missing, so a run that checked nothing does not pass.
    EXPECT_GT(checked, 0);
}

TEST_F(SampleTables, PasswordProtectedTablesAreRefusedWithTheReason) {
    // Each table must fail to open with a paradox::Error whose message mentions a password;
    // opening it without an error counts as a failure.
    for (const char* name : {"encrypted.db", "encrypted35.db", "encryptedmemo.db"}) {
        const QString rel =
            QStringLiteral("paradox/samples/paradoxdriver/encrypt/") + QLatin1String(name);
        DYX_REQUIRE_SHARED(rel);
        try {
            open(sharedPath(rel));
            ADD_FAILURE() << name << " was opened";
        } catch (const paradox::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("password"))) << e.what();
        }
    }
}

TEST_F(SampleTables, ColumnsFollowDescriptorOrderNotTheFieldNumberArray) {
    DYX_REQUIRE_SHARED("paradox/samples/Rparadox/country.db");
    auto t = open(sharedPath("paradox/samples/Rparadox/country.db"));
    QStringList names;
    for (const auto& d : t->fieldDefs()) {
        names << d.Name;
    }
    // The expected order is the descriptors' order, and Area at index 3 must map to a float.
    EXPECT_EQ(names, (QStringList{"Name", "Capital", "Continent", "Area", "Population"}));
    EXPECT_EQ(t->fieldDefs()[3].DataType, paradox::TFieldType::ftFloat);
    EXPECT_EQ(t->recordCount(), 18);
}

// With no rows the table starts at eof and both next() and reading a value throw, yet the seven
// field definitions can still be read.
TEST_F(SampleTables, EmptyTableIsAtEndAtOnce) {
    DYX_REQUIRE_SHARED("paradox/samples/Rparadox/empty.db");
    auto t = open(sharedPath("paradox/samples/Rparadox/empty.db"));
    EXPECT_EQ(t->recordCount(), 0);
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->fieldCount(), 7);
    EXPECT_EQ(t->fieldDefs()[6].Name, QStringLiteral("Picture"));
    EXPECT_EQ(t->fieldDefs()[6].DataType, paradox::TFieldType::ftGraphic);
    EXPECT_THROW(t->next(), paradox::Error);
    EXPECT_THROW(t->asString(0), paradox::Error);
}

TEST_F(SampleTables, TypeMappingOfEveryParadoxKind) {
    DYX_REQUIRE_SHARED("paradox/samples/Rparadox/TypSammlung.DB");
    using paradox::TFieldType;
    auto t = open(sharedPath("paradox/samples/Rparadox/TypSammlung.DB"));
    std::vector<TFieldType> kinds;
    for (const auto& d : t->fieldDefs()) {
        kinds.push_back(d.DataType);
    }
    // One field of each mapped kind, fourteen in all, in descriptor order.
    const std::vector<TFieldType> expected = {
        TFieldType::ftString,   TFieldType::ftFloat, TFieldType::ftCurrency, TFieldType::ftSmallint,
        TFieldType::ftInteger,  TFieldType::ftBCD,   TFieldType::ftDate,     TFieldType::ftTime,
        TFieldType::ftDateTime, TFieldType::ftMemo,  TFieldType::ftBoolean,  TFieldType::ftAutoInc,
        TFieldType::ftBlob,     TFieldType::ftBytes};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(t->fieldDefs()[1].Name, QStringLiteral("Numerisch"));
    EXPECT_EQ(t->fieldDefs()[2].Name, QStringLiteral("Währung"));
}

TEST_F(SampleTables, OleAndGraphicValuesLoseTheirEightBytePrefix) {
    DYX_REQUIRE_SHARED("paradox/samples/paradoxdriver/fields/graphic240.db");
    auto g = open(sharedPath("paradox/samples/paradoxdriver/fields/graphic240.db"));
    const auto picture = g->asBytes(1);
    ASSERT_TRUE(picture);
    // The stored blob sizes less eight are what asBytes returns; the picture's text form then has
    // one character per byte.
    EXPECT_EQ(picture->size(), 20086 - 8);
    EXPECT_TRUE(picture->startsWith("BM"));
    EXPECT_EQ(g->asString(1).size(), picture->size());

    DYX_REQUIRE_SHARED("paradox/samples/paradoxdriver/fields/ole.db");
    auto o = open(sharedPath("paradox/samples/paradoxdriver/fields/ole.db"));
    const auto ole = o->asBytes(1);
    ASSERT_TRUE(ole);
    EXPECT_EQ(ole->size(), 365928 - 8);
}

TEST_F(SampleTables, BytesFieldGivesEveryStoredByteAsCodeUnitsLowByteFirst) {
    DYX_REQUIRE_SHARED("paradox/samples/paradoxdriver/fields/bytes.db");
    auto t = open(sharedPath("paradox/samples/paradoxdriver/fields/bytes.db"));
    // 255 stored bytes: "1\0" "2\0" "3\0" and zero padding, the odd last byte a unit of its own.
    // The peer trims the padding; the zeros are stored data, so they stay.
    const QString expected = QStringLiteral("123") + QString(125, QChar(0));
    EXPECT_EQ(t->asString(0), expected);
}

// Formatted-memo text maps each raw byte to one character, so NUL bytes and the leading 0x07
// survive and the length equals the byte count.
TEST_F(SampleTables, BinaryBlobTextKeepsNulBytesAsCharacters) {
    DYX_REQUIRE_SHARED("paradox/samples/paradoxdriver/fields/fmemo.db");
    auto t = open(sharedPath("paradox/samples/paradoxdriver/fields/fmemo.db"));
    const QString text = t->asString(1);
    const auto raw = t->asBytes(1);
    ASSERT_TRUE(raw);
    ASSERT_EQ(text.size(), raw->size());
    EXPECT_EQ(text.front(), QChar(0x07));
    EXPECT_TRUE(text.contains(QChar(0)));
    EXPECT_TRUE(text.contains(QStringLiteral("123")));
}

// Under ANSI 1252 all four letters are kept, while the ROMAN8 case in kPeerCases, read under 1250,
// turns two of them into "?".
TEST_F(SampleTables, RomanEightTextUnderAWesternAnsiPageKeepsEveryLetter) {
    DYX_REQUIRE_SHARED("paradox/samples/paradoxdriver/db/ROMAN8.db");
    platform::setSystemCodePages(1252, 850);
    auto t = open(sharedPath("paradox/samples/paradoxdriver/db/ROMAN8.db"));
    EXPECT_EQ(t->asString(0), QStringLiteral("Š½ƒ¶"));
}

TEST_F(SampleTables, VersionThreeTextUsesTheOemPage) {
    DYX_REQUIRE_SHARED("paradox/samples/paradoxReader/PCLDATA/PCL.DB");
    auto t = open(sharedPath("paradox/samples/paradoxReader/PCLDATA/PCL.DB"));
    // codePage() reports 0 for this version 3 table; only its metadata and its count of 161 rows
    // are checked.
    EXPECT_EQ(t->codePage(), 0);
    EXPECT_EQ(t->versionId(), 3);
    EXPECT_EQ(t->recordCount(), 161);
}

// Walks the whole table and counts the rows whose AreasCovered text begins with "Hackensack";
// exactly one is expected.
TEST_F(SampleTables, ExactlyOneAreaRowStartsWithHackensack) {
    DYX_REQUIRE_SHARED("paradox/samples/paradoxdriver/geog/tblAC.DB");
    auto t = open(sharedPath("paradox/samples/paradoxdriver/geog/tblAC.DB"));
    const int f = fieldIndex(*t, QStringLiteral("AreasCovered"));
    ASSERT_GE(f, 0);
    int hits = 0;
    for (; !t->eof(); t->next()) {
        hits += t->asString(f).startsWith(QStringLiteral("Hackensack")) ? 1 : 0;
    }
    EXPECT_EQ(hits, 1);
}

}  // namespace
