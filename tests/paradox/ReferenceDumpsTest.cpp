// A weak second reader's dumps (reference-dumps/): compared only for the kinds its notes trust:
// Alpha (ASCII text), Number, Currency, non-negative Short and Long, Time, and row counts.
#include <QDir>
#include <cmath>

#include "ParadoxTestSupport.h"
#include "SharedData.h"

namespace {

using paradox::Table;

// Type codes as they appear after the last ":" of a dump header; only these kinds are compared,
// and kBcd marks tables to skip.
constexpr int kAlpha = 1;
constexpr int kShort = 3;
constexpr int kLong = 4;
constexpr int kCurrency = 5;
constexpr int kNumber = 6;
constexpr int kTime = 20;
constexpr int kBcd = 23;

// That reader prints a stored zero as <NULL>, so its <NULL> means null or zero.
void expectNullOrZero(const Table& t, int field) {
    // Passes when the engine reports null or prints the value as exactly "0".
    EXPECT_TRUE(t.isNull(field) || t.asString(field) == QStringLiteral("0"))
        << t.asString(field).toStdString();
}

// True when no character is above 0x7E; Alpha cells are compared only when both sides pass this
// check, since non-ASCII text depends on code pages.
bool isAscii(const QString& s) {
    for (const QChar c : s) {
        if (c.unicode() > 0x7E) {
            return false;
        }
    }
    return true;
}

class ReferenceDumps : public ConverterSettings {
  protected:
    // Tables the dumping reader failed on or could not decrypt.
    QStringList unusable() const {
        // Reads SUMMARY.tsv, which is empty if absent, and collects the first column of each line
        // whose second column is not "ok".
        QStringList names;
        const QByteArray summary =
            support::readFileOrEmpty(sharedPath("paradox/reference-dumps/SUMMARY.tsv"));
        for (const QByteArray& line : summary.split('\n')) {
            const QList<QByteArray> cols = line.split('\t');
            if (cols.size() > 1 && cols[1] != "ok") {
                names << QString::fromUtf8(cols[0]);
            }
        }
        return names;
    }
};

TEST_F(ReferenceDumps, TrustedKindsAgree) {
    DYX_REQUIRE_SHARED("paradox/reference-dumps/SUMMARY.tsv");
    // This test runs under ANSI 1252 and OEM 437 instead of the fixture's Polish pages.
    platform::setSystemCodePages(1252, 437);
    const QStringList skip = unusable();
    const QDir dir(sharedPath("paradox/reference-dumps"));
    int tables = 0;
    qint64 compared = 0;
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        // "source__folder__FILE.DB.txt" dumps "samples/source/folder/FILE.DB".
        QString rel = name.chopped(4);
        rel.replace(QStringLiteral("__"), QStringLiteral("/"));
        const QString sample = sharedPath(QStringLiteral("paradox/samples/") + rel);
        // Skipped: tables the dumping reader failed on, samples missing from the shared data, and
        // encrypted samples.
        if (skip.contains(rel) || !QFileInfo::exists(sample) ||
            rel.contains(QStringLiteral("encrypt"))) {
            continue;
        }
        SCOPED_TRACE(rel.toStdString());
        const QStringList lines =
            QString::fromUtf8(support::readFile(dir.filePath(name))).split(u'\n');
        QStringList rows;
        QStringList header;
        // Lines starting with "#" are notes; the first other line is the header and the rest are
        // data rows.
        for (const QString& line : lines) {
            if (line.startsWith(u'#') || line.isEmpty()) {
                continue;
            }
            if (header.isEmpty()) {
                header = line.split(u'\t');
            } else {
                rows << line;
            }
        }
        std::vector<int> kinds;
        for (const QString& h : header) {
            // Each header ends in ":code", and that code picks the comparison used for the column.
            kinds.push_back(h.section(u':', -1).toInt());
        }
        if (std::find(kinds.begin(), kinds.end(), kBcd) != kinds.end()) {
            continue;  // every field after a BCD is misaligned in these dumps
        }
        auto table = open(sample);
        ASSERT_EQ(table->fieldCount(), static_cast<int>(kinds.size()));
        ++tables;
        int row = 0;
        for (const QString& line : rows) {
            ++row;
            ASSERT_FALSE(table->eof()) << "row " << row;
            const QStringList cells = line.split(u'\t');
            // Rows whose cell count differs from the header's are not compared, but the table
            // still advances past them.
            if (cells.size() == static_cast<qsizetype>(kinds.size())) {
                for (int f = 0; f < table->fieldCount(); ++f) {
                    const QString& want = cells[f];
                    const bool wantNull = want == QStringLiteral("<NULL>");
                    SCOPED_TRACE(QStringLiteral("row %1 field %2").arg(row).arg(f).toStdString());
                    switch (kinds[static_cast<std::size_t>(f)]) {
                        case kAlpha: {
                            const QString got = table->asString(f);
                            // A <NULL> Alpha cell must read as empty text.
                            if (isAscii(got) && isAscii(want)) {
                                EXPECT_EQ(got, wantNull ? QString() : want);
                                ++compared;
                            }
                            break;
                        }
                        case kNumber:
                        case kCurrency:
                            if (wantNull) {
                                expectNullOrZero(*table, f);
                            } else {
                                const double w = want.toDouble();
                                // The tolerance is relative: for 200.36 it allows a difference of
                                // about 2e-12.
                                EXPECT_NEAR(table->asString(f).toDouble(), w, std::fabs(w) * 1e-14);
                            }
                            ++compared;
                            break;
                        case kShort:
                        case kLong:
                            if (wantNull) {
                                expectNullOrZero(*table, f);
                            } else if (!want.startsWith(u'-')) {
                                EXPECT_EQ(table->asString(f), want);
                            }
                            ++compared;
                            break;
                        case kTime:
                            if (wantNull) {
                                EXPECT_TRUE(table->isNull(f));
                            } else {
                                // Only the first eight characters of the dump's time, hh:nn:ss,
                                // are compared.
                                EXPECT_EQ(table->asString(f), want.left(8));
                            }
                            ++compared;
                            break;
                        default:
                            break;
                    }
                }
            }
            table->next();
        }
        EXPECT_TRUE(table->eof()) << "the dump has fewer rows than the table";
    }
    // The thresholds make sure a broad set of tables and values was compared rather than nearly
    // everything being skipped.
    EXPECT_GT(tables, 20);
    EXPECT_GT(compared, 10000);
}

}  // namespace
