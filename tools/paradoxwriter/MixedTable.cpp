/*
 * Fills a keyed Paradox table with every common field kind, deriving each value from the row index
 * so every run writes the same data.
 */
#include "paradoxwriter/MixedTable.h"

#include "paradoxwriter/TableWriter.h"

namespace paradoxwriter {

void writeMixedTable(const QString& dbPath, int rows, int codePage) {
    TableLayout layout;
    // Block size code 4 gives 4096-byte blocks.
    layout.blockSizeCode = 4;
    layout.codePage = codePage;
    layout.sortOrderName = codePage == 852 ? "polish" : "anpolish";
    layout.keyFields = 1;
    layout.fields = {{"Id", '+'},    {"Nazwa", 'A', 30},   {"Ilość", 'I'},     {"Cena", 'N'},
                     {"Kwota", '$'}, {"Data", 'D'},        {"Czas", 'T'},      {"Znacznik", '@'},
                     {"Flaga", 'L'}, {"Dokładna", '#', 2}, {"Uwagi", 'M', 20}, {"Krótka", 'S'}};
    TableWriter w(dbPath, layout);
    const QString memo = QStringLiteral("Uwagi do pozycji: zażółć gęślą jaźń. ").repeated(8);
    const qint64 firstDay = dayNumber(2000, 1, 1);
    // Every tenth integer is null, and dates cycle through 9000 days from 2000-01-01. Every
    // hundredth memo is the long repeated text, which exceeds the 10-byte inline part of a
    // width-20 memo and goes to the .mb file; the short one fits inline.
    for (int i = 0; i < rows; ++i) {
        const qint64 day = firstDay + i % 9000;
        w.addRow({qint64(i + 1), QStringLiteral("Towar nr %1 źdźbło").arg(i),
                  i % 10 == 0 ? Value{} : Value{qint64(i) * 7 - 5000}, i * 0.37 - 1000.0,
                  (i % 1000) * 1.25, day, qint64((i * 1000LL) % 86'400'000),
                  timestampMs(day, (i % 86400) * 1000LL), i % 2 == 0,
                  Bcd{QStringLiteral("%1.%2").arg(i).arg(i % 100, 2, 10, QLatin1Char('0'))},
                  i % 100 == 0 ? Value{memo} : Value{QStringLiteral("krótka")}, qint64(i % 30000)});
    }
    w.finish();
}

}  // namespace paradoxwriter
