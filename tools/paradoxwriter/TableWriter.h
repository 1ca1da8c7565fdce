#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace paradoxwriter {

// One column. `size`: the width for A, Y and blob columns (M B F O G, at least 10), the number of
// decimals for BCD (#); ignored for the fixed-width kinds.
struct FieldLayout {
    QString name;
    char type = 'A';
    int size = 0;
};

struct TableLayout {
    std::vector<FieldLayout> fields;
    int versionId = 12;     // 3 .. 12
    int blockSizeCode = 2;  // block size in KiB
    int codePage = 1252;    // written from version id 5 on; also encodes QString values
    QByteArray sortOrderName = "ANSIINTL";
    int keyFields = 0;  // > 0 writes a keyed table
    QByteArray tableName = "resttemp.DB";
    // The code page used to encode QString values of version 3 and 4 tables (no header field).
    int textCodePage = 0;  // 0: same as codePage
};

struct Bcd {
    QString text;  // "-123.4500"
};

// A field value; std::monostate is null. By kind: A and M take QString (encoded with the table's
// code page) or QByteArray (raw); D day number (1 = 0001-01-01), S I + integers, T milliseconds
// since midnight: qint64; N $ double; @ double milliseconds counted like D days; L bool; # Bcd;
// Y B F O G QByteArray (G and O get their 8-byte head added).
using Value = std::variant<std::monostate, qint64, double, bool, QString, QByteArray, Bcd>;

// Writes a Paradox table (.db) and, when blobs need it, its .mb, for test fixtures and benchmark
// data. Blobs that fit their leader stay in the record; up to kSubAllocatedLimit bytes go to
// sub-allocated blocks, larger ones to blocks of their own. Throws std::runtime_error on misuse.
class TableWriter {
  public:
    static constexpr int kSubAllocatedLimit = 2048;

    TableWriter(const QString& dbPath, TableLayout layout);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    void addRow(const std::vector<Value>& row);
    // Writes the header (and the .mb); nothing may be added afterwards.
    void finish();

    int recordSize() const { return recordSize_; }
    int headerSize() const { return headerSize_; }

  private:
    class BlobStore;
    void encodeField(const FieldLayout& f, const Value& v, std::uint8_t* out);
    void flushBlock(bool last);
    QByteArray header() const;

    QString dbPath_;
    TableLayout layout_;
    std::vector<int> widths_;
    int recordSize_ = 0;
    int headerSize_ = 0;
    int blockSize_ = 0;
    int recordsPerBlock_ = 0;
    QFile db_;
    QByteArray block_;
    int recordsInBlock_ = 0;
    int blocks_ = 0;
    std::uint32_t records_ = 0;
    std::unique_ptr<BlobStore> blobs_;
    bool finished_ = false;
};

// Day number of a calendar date (1 = 0001-01-01), as Date fields store it.
qint64 dayNumber(int year, int month, int day);
// A time stamp value: days on the Date scale and milliseconds of that day.
double timestampMs(qint64 dayNumber, qint64 msOfDay);

}  // namespace paradoxwriter
