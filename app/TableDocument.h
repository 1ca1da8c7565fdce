#pragma once

#include <QString>
#include <QStringView>
#include <initializer_list>

#include "paradox/FieldType.h"
#include "platform/DateTime.h"

namespace app {

// The type word the importer expects for a column kind.
QString typeWord(paradox::TFieldType kind);

// A value holding a line break or an angle bracket goes inside CDATA; nothing else is escaped.
QString wrapValue(const QString& text);

// The document's date-time text: date, blank, time; only the date at exactly midnight.
QString documentTime(platform::TDateTime value,
                     const platform::FormatSettings& fs = platform::formatSettings());

// The lines of one exported-table document, in the importer's fixed layout. The text grows in
// one string: a large table has millions of lines.
class TableDocument {
  public:
    void addDeclaration();
    void addExportHeader(const QString& time);
    void addTableHeader(const QString& table);
    void addDescribeOpen();
    void addColumn(const QString& column, paradox::TFieldType kind);
    void addDescribeClose();
    void addRowsOpen(qint64 count);
    void addRowOpen(qint64 lp);
    void addRowField(const QString& column, const QString& value);
    void addRowClose();
    // Rows close, table close and the document's last line.
    void addClosing();

    // Lines joined by CR LF with a CR LF after the last one.
    const QString& text() const { return text_; }

  private:
    void addLine(std::initializer_list<QStringView> parts);

    QString text_;
};

}  // namespace app
