#pragma once

#include <QString>

#include "app/TableDocument.h"
#include "platform/DateTime.h"

namespace paradox {
class Table;
}

namespace app {

// What the export of the rows reports to, and asks of, whoever drives it.
class RowProgress {
  public:
    virtual ~RowProgress() = default;
    // Called once with the record count; returns the count the document states.
    virtual qint64 setRowCount(qint64 count) = 0;
    // Called before each row's open line; the window processes its pending messages here.
    virtual void rowBegun(qint64 lp) = 0;
    // Asked after each row's open line.
    virtual bool stopRequested() = 0;
};

// A count as a progress bar holds it: progress bars count in int.
int progressValue(qint64 count);

// The document up to and including the rows open line, for an open table.
void writeDocumentHead(TableDocument& document, paradox::Table& table, const QString& tableName,
                       platform::TDateTime began, RowProgress& progress);

// The row blocks from the table's cursor to its end or to a stop. A field whose text cannot be
// produced is left out of its row; any other error passes on with the rows written so far.
void writeDocumentRows(TableDocument& document, paradox::Table& table, RowProgress& progress);

}  // namespace app
