/*
 * Opens a Paradox .db table, and its .mb blob file when one is present, and presents the table as
 * a forward-only record cursor. Construction parses the header, builds the character tables and
 * walks the data-block chain once. The walk records each non-empty block's first-record offset and
 * record count. The cursor is a (block, record) index pair into that list. Every accessor reads
 * the current record's bytes straight from the file image and decodes them with the values
 * functions. Callers must check eof() before reading a field, because reading past the end throws.
 */
#include "Table.h"

#include <QDir>
#include <QFileInfo>

#include "paradox/BlobFile.h"
#include "paradox/Charset.h"
#include "paradox/FileBytes.h"
#include "paradox/Header.h"
#include "paradox/Layout.h"
#include "paradox/Values.h"
#include "platform/FloatFormat.h"

namespace paradox {

namespace {

// Significant digits used when asString formats Float fields.
constexpr int kFloatPrecision = 15;

// One non-empty data block: where its first record sits in the file and how many records it holds.
struct Block {
    std::size_t offset;  // of the first record
    int records;
};

// The companion .mb beside the table, whatever the letter case of its name.
QString findBlobFile(const QFileInfo& db) {
    // Splits off only the last extension, so "Orders.DB" gives the base "Orders".
    const QString fileName = db.fileName();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    // For "Orders" this tries Orders, ORDERS and orders with ".mb", then the same three with
    // ".MB", before falling back to listing the folder.
    const QDir dir = db.absoluteDir();
    // The usual spellings first: listing a large folder for every table is slow.
    for (const QString& suffix : {QStringLiteral(".mb"), QStringLiteral(".MB")}) {
        for (const QString& name :
             {base + suffix, base.toUpper() + suffix, base.toLower() + suffix}) {
            if (QFileInfo(dir.filePath(name)).isFile()) {
                return dir.filePath(name);
            }
        }
    }
    const QString wanted = base + QStringLiteral(".mb");
    // Hidden files are listed too, so a hidden .mb is still found.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0) {
            return dir.filePath(entry);
        }
    }
    // An empty path means no blob file; the caller then opens none.
    return {};
}

// Follows the next-block links from firstBlock and checks that every block lies inside the file.
// Blocks are numbered from 1, and block n starts at headerSize + (n - 1) * blockSize. The
// arithmetic assumes the file is at least headerSize long and that blockSize and recordSize are
// nonzero.
std::vector<Block> walkChain(bytes::Span file, const TableHeader& h) {
    using namespace bytes;
    std::vector<Block> blocks;
    // A first block of 0 means the table has no data blocks, so the cursor starts at eof.
    if (h.firstBlock == 0) {
        return blocks;
    }
    const std::size_t dataBytes = file.size() - static_cast<std::size_t>(h.headerSize);
    const std::size_t blockSize = static_cast<std::size_t>(h.blockSize);
    // Rounds up so a partial last block still counts. With 5000 data bytes in 2048-byte blocks,
    // this gives 3 blocks, and the third is then checked against the file end by fits.
    const std::size_t blocksInFile = (dataBytes + blockSize - 1) / blockSize;
    // One extra slot because block numbers start at 1; index 0 is never used.
    std::vector<bool> visited(blocksInFile + 1, false);
    // The most records a block can hold. With 2048-byte blocks and 100-byte records, this is 2042
    // / 100 = 20.
    const int maxRecords = static_cast<int>((blockSize - kBlockHeaderSize) / h.recordSize);
    std::size_t n = static_cast<std::size_t>(h.firstBlock);
    while (n != 0) {
        if (n > blocksInFile) {
            fail(QStringLiteral("the block chain leaves the file: block %1 of %2")
                     .arg(n)
                     .arg(blocksInFile));
        }
        if (visited[n]) {
            fail(QStringLiteral("the block chain loops back to block %1").arg(n));
        }
        visited[n] = true;
        const std::size_t start = static_cast<std::size_t>(h.headerSize) + (n - 1) * blockSize;
        if (!fits(start, kBlockHeaderSize, file.size())) {
            fail(QStringLiteral("truncated table: block %1 starts at %2, file of %3 bytes")
                     .arg(n)
                     .arg(start)
                     .arg(file.size()));
        }
        // The offset is signed: a negative value means an empty block. An offset of 300 with
        // 100-byte records gives 300 / 100 + 1 = 4 records, and an offset of 0 gives 1 record.
        const int lastOffset = s16le(file, start + kLastRecordOffset);
        int records = lastOffset < 0 ? 0 : lastOffset / h.recordSize + 1;
        // A last-record offset past the block end is left over from deletions.
        records = std::min(records, maxRecords);
        const std::size_t first = start + kBlockHeaderSize;
        const std::size_t bytesNeeded = static_cast<std::size_t>(records) * h.recordSize;
        if (!fits(first, bytesNeeded, file.size())) {
            fail(QStringLiteral("truncated table: block %1 holds %2 records up to byte %3, "
                                "file of %4 bytes")
                     .arg(n)
                     .arg(records)
                     .arg(first + bytesNeeded)
                     .arg(file.size()));
        }
        if (records > 0) {
            blocks.push_back({first, records});
        }
        // A next-block number of 0 ends the chain.
        n = u16le(file, start + kNextBlock);
    }
    return blocks;
}

}  // namespace

// Holds all state behind a Table. The constructor's order matters: the header comes first, because
// the character tables, field definitions and chain walk all use it. The character tables must
// exist before field names are decoded with textOf.
class TableData {
  public:
    TableData(const QString& path, const platform::FormatSettings& settings)
        : db(path, "table"), settings(settings) {
        header = parseHeader(db.span());
        chars = makeCharTables(header.codePage, header.sortOrderName);
        defs.reserve(header.fields.size());
        kinds.reserve(header.fields.size());
        bool anyBlob = false;
        for (const RawField& f : header.fields) {
            FieldDef d;
            d.Name = textOf(bytes::Span(reinterpret_cast<const std::uint8_t*>(f.name.constData()),
                                        static_cast<std::size_t>(f.name.size())));
            d.DataType = f.kind->dataType;
            d.ParadoxType = f.kind->letter;
            d.Size = f.size;
            d.Width = f.width;
            d.Offset = f.offset;
            defs.push_back(d);
            kinds.push_back(f.kind);
            anyBlob = anyBlob || isBlob(*f.kind);
        }
        blocks = walkChain(db.span(), header);
        for (const Block& b : blocks) {
            chainRecords += b.records;
        }
        // The .mb is only looked for when at least one field is a blob kind.
        if (anyBlob) {
            const QString mbPath = findBlobFile(QFileInfo(path));
            if (!mbPath.isEmpty()) {
                try {
                    mb = std::make_unique<BlobFile>(mbPath);
                } catch (const Error&) {
                    // An unreadable .mb costs only the values stored in it.
                    mb.reset();
                }
            }
        }
    }

    // Maps each byte through chars.text, so the string has exactly one UTF-16 unit per byte, zero
    // bytes included.
    QString textOf(bytes::Span raw) const {
        QString s(static_cast<qsizetype>(raw.size()), Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(s.data());
        for (const std::uint8_t b : raw) {
            *out++ = chars.text[b];
        }
        return s;
    }

    // Same as textOf but through chars.binary, which asString uses for Binary blob values.
    QString binaryOf(bytes::Span raw) const {
        QString s(static_cast<qsizetype>(raw.size()), Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(s.data());
        for (const std::uint8_t b : raw) {
            *out++ = chars.binary[b];
        }
        return s;
    }

    // Checks every field index before it is used to index defs or kinds.
    std::size_t index(int field) const {
        if (field < 0 || field >= static_cast<int>(defs.size())) {
            fail(QStringLiteral("field index %1 out of range 0..%2")
                     .arg(field)
                     .arg(defs.size() - 1));
        }
        return static_cast<std::size_t>(field);
    }

    const FieldDef& def(int field) const { return defs[index(field)]; }
    const FieldKind& kind(int field) const { return *kinds[index(field)]; }

    // Finds the record from the cursor position. For example, a block whose records start at 6150,
    // record 2 and 100-byte records put the record at 6350, and a field at offset 10 then starts
    // at 6360.
    bytes::Span fieldBytes(int field) const {
        const FieldDef& d = def(field);
        if (blockIndex >= blocks.size()) {
            fail(QStringLiteral("no current record: the cursor is past the end"));
        }
        const Block& b = blocks[blockIndex];
        const std::size_t at = b.offset + recordIndex * static_cast<std::size_t>(header.recordSize);
        return db.span().subspan(at + static_cast<std::size_t>(d.Offset),
                                 static_cast<std::size_t>(d.Width));
    }

    // The blob's bytes, or empty for a null blob.
    std::optional<bytes::Span> blob(int field) const {
        const FieldDef& d = def(field);
        const bytes::Span f = fieldBytes(field);
        const std::size_t leader = static_cast<std::size_t>(d.Width - kBlobControlSize);
        const std::uint32_t pointer = bytes::u32le(f, leader + kBlobPointer);
        const std::uint32_t length = bytes::u32le(f, leader + kBlobLength);
        if (length == 0) {
            return std::nullopt;
        }
        bytes::Span value;
        if ((pointer & ~kBlobSlotMask) == 0 && length <= leader) {
            value = f.first(length);
        } else if (!mb) {
            fail(QStringLiteral("field %1: a blob of %2 bytes lives in the blob file, "
                                "which is missing or unreadable")
                     .arg(d.Name)
                     .arg(length));
        } else {
            value = mb->read(pointer, length);
        }
        const std::uint8_t mark = kind(field).pictureMark;
        if (mark != 0 && value.size() >= kPictureHeadSize && value[0] == 1 && value[1] == 0 &&
            value[2] == 0 && value[3] == mark &&
            bytes::u32le(value, 4) == value.size() - kPictureHeadSize) {
            value = value.subspan(kPictureHeadSize);
        }
        return value;
    }

    FileBytes db;
    const platform::FormatSettings settings;
    TableHeader header;
    CharTables chars;
    std::vector<FieldDef> defs;
    std::vector<const FieldKind*> kinds;  // of each field
    std::vector<Block> blocks;
    qint64 chainRecords = 0;
    std::unique_ptr<BlobFile> mb;
    // The cursor starts at the first record of the first non-empty block. Because walkChain keeps
    // only blocks with records, every position before eof is a real record.
    std::size_t blockIndex = 0;
    std::size_t recordIndex = 0;
};

Table::Table(std::unique_ptr<TableData> data) : d_(std::move(data)) {}
Table::~Table() = default;

std::unique_ptr<Table> Table::open(const QString& dbFilePath,
                                   const platform::FormatSettings& settings) {
    // The constructor is private, so make_unique cannot reach it and the Table is created with
    // new.
    return std::unique_ptr<Table>(new Table(std::make_unique<TableData>(dbFilePath, settings)));
}

const std::vector<FieldDef>& Table::fieldDefs() const {
    return d_->defs;
}

int Table::fieldCount() const {
    return static_cast<int>(d_->defs.size());
}

// The header's stated count, which can differ from chainRecordCount.
qint64 Table::recordCount() const {
    return d_->header.recordCount;
}

qint64 Table::chainRecordCount() const {
    return d_->chainRecords;
}

int Table::codePage() const {
    return d_->header.codePage;
}

int Table::versionId() const {
    return d_->header.versionId;
}

bool Table::hasBlobFile() const {
    return d_->mb != nullptr;
}

bool Table::eof() const {
    return d_->blockIndex >= d_->blocks.size();
}

// Steps through the current block's records and then moves to record 0 of the next block. Past the
// last block, eof() becomes true.
void Table::next() {
    if (eof()) {
        fail(QStringLiteral("cannot move past the last record"));
    }
    if (++d_->recordIndex >= static_cast<std::size_t>(d_->blocks[d_->blockIndex].records)) {
        d_->recordIndex = 0;
        ++d_->blockIndex;
    }
}

// The checks run in this order because each kind marks null differently. BCD uses the presence bit
// in its first byte, blobs a zero length, and Alpha a zero first byte. Every other kind is null
// only when all its bytes are zero.
bool Table::isNull(int field) const {
    const FieldKind& k = d_->kind(field);
    const bytes::Span f = d_->fieldBytes(field);
    if (k.encoding == Encoding::Bcd) {
        return values::bcdIsNull(f);
    }
    if (isBlob(k)) {
        return bytes::u32le(f, f.size() - kBlobControlSize + kBlobLength) == 0;
    }
    if (k.encoding == Encoding::Alpha) {
        return f[0] == 0;
    }
    return bytes::allZero(f);
}

// A null field gives an empty string, which cannot be told apart from an empty Alpha value.
QString Table::asString(int field) const {
    const FieldDef& d = d_->def(field);
    const FieldKind& k = d_->kind(field);
    const bytes::Span f = d_->fieldBytes(field);
    if (isNull(field)) {
        return {};
    }
    const platform::FormatSettings& fs = d_->settings;
    switch (k.encoding) {
        case Encoding::Alpha: {
            std::size_t n = 0;
            // Alpha text ends at the first zero byte or at the field's width.
            while (n < f.size() && f[n] != 0) {
                ++n;
            }
            return d_->textOf(f.first(n));
        }
        case Encoding::Integer:
            // Dereferencing here cannot meet an empty result: isNull already rejected all-zero
            // bytes, which is the only case where integer() returns empty.
            return QString::number(*values::integer(f));
        case Encoding::Date:
            return values::dateText(*values::integer(f), fs);
        case Encoding::Time:
            return values::timeText(*values::integer(f), fs);
        case Encoding::Float:
            return platform::formatFloatGeneral(*values::floating(f), kFloatPrecision,
                                                fs.DecimalSeparator);
        case Encoding::Timestamp:
            return values::timestampText(*values::floating(f), fs);
        case Encoding::Logical:
            return *values::logical(f) ? QStringLiteral("True") : QStringLiteral("False");
        case Encoding::Bcd:
            return values::bcdText(f, d.Size, fs.DecimalSeparator);
        case Encoding::Bytes: {
            // Every stored byte counts: trailing zeros may be data, and the field has no length.
            const std::size_t n = f.size();
            // Packs two bytes per UTF-16 unit, low byte first, with zero as the high byte of an
            // odd last byte. For example, 41 42 43 gives 0x4241 and then 0x0043.
            QString s((static_cast<qsizetype>(n) + 1) / 2, Qt::Uninitialized);
            char16_t* out = reinterpret_cast<char16_t*>(s.data());
            for (std::size_t i = 0; i < n; i += 2) {
                const unsigned high = i + 1 < n ? f[i + 1] : 0;
                *out++ = static_cast<char16_t>(f[i] | (high << 8));
            }
            return s;
        }
        case Encoding::Memo:
        case Encoding::Binary:
            break;
    }
    // Memo and Binary values come from blob(). isNull tested the same length field that blob()
    // tests, so the result here is never empty.
    const bytes::Span value = *d_->blob(field);
    return k.encoding == Encoding::Memo ? d_->textOf(value) : d_->binaryOf(value);
}

// Returns the stored number as it is: a day number for Date fields and milliseconds for Time
// fields, with no calendar check.
std::optional<qint64> Table::asInteger(int field) const {
    const FieldDef& d = d_->def(field);
    switch (d_->kind(field).encoding) {
        case Encoding::Integer:
        case Encoding::Date:
        case Encoding::Time:
            return values::integer(d_->fieldBytes(field));
        default:
            fail(QStringLiteral("field %1 is not an integer field").arg(d.Name));
    }
}

std::optional<double> Table::asFloat(int field) const {
    const FieldDef& d = d_->def(field);
    switch (d_->kind(field).encoding) {
        case Encoding::Float:
        case Encoding::Timestamp:
            return values::floating(d_->fieldBytes(field));
        default:
            fail(QStringLiteral("field %1 is not a floating field").arg(d.Name));
    }
}

std::optional<bool> Table::asBoolean(int field) const {
    const FieldDef& d = d_->def(field);
    if (d_->kind(field).encoding != Encoding::Logical) {
        fail(QStringLiteral("field %1 is not a logical field").arg(d.Name));
    }
    return values::logical(d_->fieldBytes(field));
}

// A Bytes field counts as null only when all its bytes are zero. Blob fields go through blob(), so
// a graphic or OLE head is stripped here as well.
std::optional<QByteArray> Table::asBytes(int field) const {
    const FieldDef& d = d_->def(field);
    const FieldKind& k = d_->kind(field);
    if (k.encoding == Encoding::Bytes) {
        const bytes::Span f = d_->fieldBytes(field);
        if (bytes::allZero(f)) {
            return std::nullopt;
        }
        return QByteArray(reinterpret_cast<const char*>(f.data()),
                          static_cast<qsizetype>(f.size()));
    }
    if (!isBlob(k)) {
        fail(QStringLiteral("field %1 is not a blob or bytes field").arg(d.Name));
    }
    const auto value = d_->blob(field);
    if (!value) {
        return std::nullopt;
    }
    return QByteArray(reinterpret_cast<const char*>(value->data()),
                      static_cast<qsizetype>(value->size()));
}

}  // namespace paradox
