#pragma once

#include <QString>

namespace paradoxwriter {

// Writes a keyed table of `rows` rows that mixes the common field kinds (autoincrement, alpha with
// Polish letters, integers with nulls, numbers, money, dates, times, time stamps, logicals, BCD,
// memos inline and in the .mb) in the given Polish code page (852 or 1250). For benchmarks and
// end-to-end runs.
void writeMixedTable(const QString& dbPath, int rows, int codePage = 852);

}  // namespace paradoxwriter
