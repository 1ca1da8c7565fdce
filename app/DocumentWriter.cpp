/*
 * Writes a table's document in two steps driven by a RowProgress: first the head with its column
 * descriptions and stated row count, then one row block per record as the table cursor advances.
 * The progress object supplies the count the document states and, on every row, whether to stop.
 */
#include "DocumentWriter.h"

#include <algorithm>
#include <limits>

#include "paradox/Table.h"

namespace app {

int progressValue(qint64 count) {
    // Counts beyond int are held at its maximum and negative counts at zero; for example,
    // 3000000000 becomes 2147483647.
    return static_cast<int>(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max()));
}

void writeDocumentHead(TableDocument& document, paradox::Table& table, const QString& tableName,
                       platform::TDateTime began, RowProgress& progress) {
    document.addDeclaration();
    document.addExportHeader(documentTime(began));
    document.addTableHeader(tableName);
    document.addDescribeOpen();
    for (const paradox::FieldDef& def : table.fieldDefs()) {
        document.addColumn(def.Name, def.DataType);
    }
    document.addDescribeClose();
    // The rows line states whatever setRowCount returns, not necessarily the record count itself.
    document.addRowsOpen(progress.setRowCount(table.recordCount()));
}

void writeDocumentRows(TableDocument& document, paradox::Table& table, RowProgress& progress) {
    const auto& defs = table.fieldDefs();
    qint64 lp = 0;
    while (!table.eof()) {
        ++lp;
        progress.rowBegun(lp);
        document.addRowOpen(lp);
        // The stop test follows the row's open line, so a stopped document ends with that row
        // opened and no fields or close line. lp starts at 1.
        if (progress.stopRequested()) {
            break;
        }
        const int fields = table.fieldCount();
        for (int i = 0; i < fields; ++i) {
            try {
                const QString& name = defs.at(static_cast<std::size_t>(i)).Name;
                document.addRowField(name, table.isNull(i) ? QString() : table.asString(i));
            } catch (const std::exception&) {
                // The field has no line in this row; the export goes on.
            }
        }
        document.addRowClose();
        table.next();
    }
}

}  // namespace app
