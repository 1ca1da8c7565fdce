#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "paradox/Error.h"
#include "paradox/FieldType.h"
#include "platform/FormatSettings.h"

namespace paradox {

struct FieldDef {
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    char ParadoxType = '?';  // the kind's letter (paradox/FieldKinds.h)
    int Size = 0;            // the header's size byte (decimals for BCD)
    int Width = 0;           // bytes the field takes in a record
    int Offset = 0;          // position in the record
};

class TableData;

// A read-only cursor over a Paradox table (.db with an optional .mb beside it).
class Table {
  public:
    // Throws Error when the file is not a readable Paradox table. The texts of dates, times and
    // numbers follow `settings` as they are now: the table keeps a copy.
    static std::unique_ptr<Table> open(const QString& dbFilePath,
                                       const platform::FormatSettings& settings);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::vector<FieldDef>& fieldDefs() const;
    int fieldCount() const;

    // The count the header states; the cursor delivers every record in the block chain.
    qint64 recordCount() const;
    // Records found by walking the block chain when the table was opened.
    qint64 chainRecordCount() const;
    int codePage() const;  // 0 when the header names none
    int versionId() const;
    bool hasBlobFile() const;

    bool eof() const;
    void next();  // throws Error when moving past the end

    bool isNull(int field) const;
    // The field's text under the settings given to open(); throws Error when it cannot be produced.
    QString asString(int field) const;
    // Typed values; empty for null. Throw Error for a field of another kind or an unreadable value.
    std::optional<qint64> asInteger(int field) const;
    std::optional<double> asFloat(int field) const;
    std::optional<bool> asBoolean(int field) const;
    // Raw bytes of a blob field (graphic/OLE prefix removed) or of a Bytes field.
    std::optional<QByteArray> asBytes(int field) const;

  private:
    explicit Table(std::unique_ptr<TableData> data);
    std::unique_ptr<TableData> d_;
};

}  // namespace paradox
