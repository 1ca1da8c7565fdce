// Whole tables as another reader produced them (expected/rparadox-golden), compared value by value
// with the text our engine gives; the few values where that reader and the format disagree are
// listed with the reason.
#include <cmath>

#include "ParadoxTestSupport.h"
#include "SharedData.h"

namespace {

using paradox::Table;

// One golden dump paired with the sample table it was made from; the test reads both and walks
// them row by row.
struct GoldenCase {
    const char* golden;  // under paradox/expected/rparadox-golden/
    const char* sample;  // under paradox/samples/
};

// Names each instantiated test after its golden file.
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.golden;
}

// A cell where the golden and the engine are known to disagree, keyed by golden file, 1-based row
// and column name; the reason is shown as a trace when the cell is skipped.
struct Deviation {
    const char* golden;
    int row;
    const char* column;
    const char* why;
};

// The other reader reports these as null or zero; the stored bytes say otherwise.
const Deviation kDeviations[] = {
    {"ref_TypSammlung.tsv", 3, "Datum",
     "day -366 lies before 0001-01-01: the value cannot be written as a date"},
    {"ref_TypSammlung.tsv", 3, "Datum/Zeit",
     "a negative time stamp lies before 0001-01-01: it cannot be written"},
    {"ref_TypSammlung.tsv", 2, "Währung",
     "all eight bytes are zero, which is null; the other reader prints 0.0"},
};

// Linear search over kDeviations that returns the matching entry or nullptr; the golden name is
// compared as Latin-1, but the column is decoded as UTF-8 because literals such as "Währung" hold
// non-ASCII characters.
const Deviation* deviationFor(const char* golden, int row, const QString& column) {
    for (const Deviation& d : kDeviations) {
        if (QLatin1String(d.golden) == QLatin1String(golden) && d.row == row &&
            QString::fromUtf8(d.column) == column) {
            return &d;
        }
    }
    return nullptr;
}

// Turns the golden's escaped "\n" and "\t" back into a real newline and tab, since raw ones would
// break its line- and tab-separated layout.
QString unescape(const QString& s) {
    QString out = s;
    out.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    return out;
}

// Seconds since midnight as "hh:nn:ss".
QString clockText(double seconds) {
    // Rounds to whole seconds first, then splits: 3725.4 rounds to 3725, giving 3725/3600 = 1,
    // 3725/60 % 60 = 2 and 3725 % 60 = 5, so "01:02:05".
    const int s = static_cast<int>(std::lround(seconds));
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Compares one field of the current row with its golden cell, choosing the comparison by the
// storage tag taken from the column header.
void expectMatches(const Table& t, int field, const QString& storage, const QString& expected) {
    // <NA> stands for null: the engine must report null and give an empty string.
    if (expected == QStringLiteral("<NA>")) {
        EXPECT_TRUE(t.isNull(field));
        EXPECT_EQ(t.asString(field), QString());
        return;
    }
    ASSERT_FALSE(t.isNull(field));
    const QString actual = t.asString(field);
    if (expected.startsWith(QStringLiteral("<raw "))) {
        // "<raw N bytes sha1=H>"
        const QStringList parts = expected.mid(5, expected.size() - 6).split(u' ');
        const auto bytes = t.asBytes(field);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->size(), parts[0].toLongLong());
        EXPECT_EQ(sha1Hex(*bytes), parts[2].mid(5));
        // The text form of a raw value has one character per byte.
        EXPECT_EQ(actual.size(), bytes->size());
        return;
    }
    // The golden holds this clock time as a number of seconds, so it is rendered as hh:nn:ss
    // before comparing.
    if (storage == QStringLiteral("real:hms/difftime")) {
        EXPECT_EQ(actual, clockText(expected.toDouble()));
    } else if (storage.startsWith(QStringLiteral("real:")) && !storage.contains(u'/') &&
               storage != QStringLiteral("real:Date")) {
        // Plain real columns (no "/" sub-kind, not a date) are compared with a relative tolerance
        // of 1e-14, so last-digit differences between the two readers' float text pass.
        EXPECT_NEAR(actual.toDouble(), expected.toDouble(), std::fabs(expected.toDouble()) * 1e-14);
    } else if (storage == QStringLiteral("str:-") && t.fieldDefs()[field].ParadoxType == '#') {
        // The other reader writes six decimals; the converter's text has at most four.
        EXPECT_NEAR(actual.toDouble(), expected.toDouble(), 0.00005);
        // Counts the digits after the point: "12.3456" has size 7 and its point at 2, so 7 - 2 - 1
        // = 4.
        EXPECT_LE(actual.size() - actual.indexOf(u'.') - 1, 4);
    } else if (storage == QStringLiteral("lgl:-")) {
        // Logical text is compared as it stands, without unescaping.
        EXPECT_EQ(actual, expected);
    } else {
        EXPECT_EQ(actual, unescape(expected));
    }
}

// Takes the converter settings and the code-page save and restore from ConverterSettings, and the
// golden case from WithParamInterface.
class GoldenTables : public ConverterSettings, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenTables, EveryValueMatches) {
    const GoldenCase& c = GetParam();
    const QString goldenRel =
        QStringLiteral("paradox/expected/rparadox-golden/") + QLatin1String(c.golden);
    const QString sampleRel = QStringLiteral("paradox/samples/") + QLatin1String(c.sample);
    DYX_REQUIRE_SHARED(goldenRel);
    DYX_REQUIRE_SHARED(sampleRel);
    // The golden text is UTF-8; our text passes through ANSI, so compare under a Western page.
    platform::setSystemCodePages(1252, 850);
    // Trailing empty lines left by the final newline are dropped so they are not read as rows.
    QStringList lines = QString::fromUtf8(support::readFile(sharedPath(goldenRel))).split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    auto table = open(sharedPath(sampleRel));
    std::vector<int> fields;
    std::vector<QString> storage;
    // Each header is "name[storage]": "Time[real:hms/difftime]" gives the field "Time" and the tag
    // "real:hms/difftime", split at the last "[" with the closing "]" cut off.
    for (const QString& head : lines.value(0).split(u'\t', Qt::SkipEmptyParts)) {
        const qsizetype open = head.lastIndexOf(u'[');
        fields.push_back(fieldIndex(*table, head.left(open)));
        storage.push_back(head.mid(open + 1, head.size() - open - 2));
    }
    // The golden must list every engine field, so a table with a column the dump lacks fails here.
    ASSERT_EQ(static_cast<int>(fields.size()), table->fieldCount());
    int row = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        ++row;
        ASSERT_FALSE(table->eof()) << "row " << row;
        const QStringList cells = lines[i].split(u'\t');
        ASSERT_EQ(cells.size(), static_cast<qsizetype>(fields.size())) << "row " << row;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const QString column = table->fieldDefs()[static_cast<std::size_t>(fields[k])].Name;
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(row).arg(column).toStdString());
            // A listed deviation is skipped rather than compared; it fails only when the golden
            // says <NA> and the engine also reads null, because then the listed disagreement no
            // longer holds.
            if (const Deviation* d = deviationFor(c.golden, row, column)) {
                SCOPED_TRACE(d->why);
                if (cells[k] == QStringLiteral("<NA>") && table->isNull(fields[k])) {
                    ADD_FAILURE() << "listed as a deviation but the values agree";
                }
                continue;
            }
            expectMatches(*table, fields[k], storage[k], cells[k]);
        }
        // The table advances once per golden row, and the eof check after the loop makes a table
        // with more rows than the golden fail.
        table->next();
    }
    EXPECT_TRUE(table->eof());
}

// ref_TypSammlung.tsv is the golden that kDeviations refers to.
const GoldenCase kGoldens[] = {
    {"ref_country.tsv", "Rparadox/country.db"},
    {"ref_biolife.tsv", "Rparadox/biolife.db"},
    {"ref_TypSammlung.tsv", "Rparadox/TypSammlung.DB"},
};

INSTANTIATE_TEST_SUITE_P(Rparadox, GoldenTables, ::testing::ValuesIn(kGoldens));

class GoldenDeviations : public ConverterSettings {};

// Row 3 of TypSammlung stores dates before year one: the values are not null and text conversion
// throws, while the raw day number still reads as -366.
TEST_F(GoldenDeviations, DatesBeforeYearOneCannotBeWritten) {
    DYX_REQUIRE_SHARED("paradox/samples/Rparadox/TypSammlung.DB");
    auto t = open(sharedPath("paradox/samples/Rparadox/TypSammlung.DB"));
    ASSERT_TRUE(seekRow(*t, 3));
    for (const char* column : {"Datum", "Datum/Zeit"}) {
        const int f = fieldIndex(*t, QString::fromUtf8(column));
        EXPECT_FALSE(t->isNull(f));
        EXPECT_THROW(t->asString(f), paradox::Error) << column;
    }
    EXPECT_EQ(t->asInteger(fieldIndex(*t, QStringLiteral("Datum"))), -366);
}

// Without its .mb the mushrooms table still opens; the notes and pictures kept in the blob file
// cannot be read while every other value of the golden can.
TEST_F(GoldenDeviations, MissingBlobFileCostsOnlyTheBlobValues) {
    DYX_REQUIRE_SHARED("paradox/samples/Rparadox/mushrooms.db");
    DYX_REQUIRE_SHARED("paradox/expected/rparadox-golden/ref_mushrooms.tsv");
    platform::setSystemCodePages(1252, 850);
    const QStringList lines =
        QString::fromUtf8(
            support::readFile(sharedPath("paradox/expected/rparadox-golden/ref_mushrooms.tsv")))
            .split(u'\n', Qt::SkipEmptyParts);
    auto t = open(sharedPath("paradox/samples/Rparadox/mushrooms.db"));
    EXPECT_FALSE(t->hasBlobFile());
    const int picture = fieldIndex(*t, QStringLiteral("Picture"));
    const int notes = fieldIndex(*t, QStringLiteral("Notes"));
    // A Notes cell longer than the field width less ten is taken to be one kept in the missing
    // blob file, so reading it must throw; shorter notes read normally.
    const int leader = t->fieldDefs()[static_cast<std::size_t>(notes)].Width - 10;
    // The table advances with each golden row and the loop stops at the golden's end, so the final
    // eof check catches extra table rows.
    for (qsizetype i = 1; i < lines.size(); ++i, t->next()) {
        ASSERT_FALSE(t->eof());
        const QStringList cells = lines[i].split(u'\t');
        for (int f = 0; f < t->fieldCount(); ++f) {
            // Cells are indexed by field number here, so the golden's columns must be in field
            // order.
            if (f == picture || (f == notes && cells[f].size() > leader)) {
                EXPECT_THROW(t->asString(f), paradox::Error);
            } else {
                EXPECT_EQ(t->asString(f), unescape(cells[f])) << "row " << i << " field " << f;
            }
        }
    }
    EXPECT_TRUE(t->eof());
}

}  // namespace
