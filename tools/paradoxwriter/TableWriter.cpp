/*
 * Writes a Paradox .db table from a TableLayout and rows of Value, plus a .mb file when any field
 * is a blob kind. The constructor checks the layout, sizes records and blocks, and reserves the
 * header area with zeros. addRow encodes each value into the current block through encodeField,
 * which picks the byte form from the field letter, and flushBlock writes the block when it fills.
 * Blob values longer than their inline part go to BlobStore, which builds the whole .mb in memory.
 * finish must come last: it ends the block chain, writes the real header with final counts at
 * offset 0, and writes the .mb.
 */
#include "TableWriter.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "platform/CodePages.h"

namespace paradoxwriter {

namespace {

// These constants and the letter switches below repeat the reader's paradox/Layout.h and
// paradox/FieldKinds.h on purpose: written apart from the reader, the writer checks it.
constexpr int kBlockHeader = 6;
constexpr int kBlobControl = 10;
constexpr int kBcdWidth = 17;
constexpr int kMbUnit = 4096;
constexpr int kChunk = 16;
constexpr int kSlots = 64;
constexpr int kSlotTable = 12;
// The slot table is 12 bytes plus 64 five-byte entries, 332 bytes in all. Rounded up to 16-byte
// chunks that is (12+320+15)/16 = 21, so data starts at chunk 21.
constexpr int kFirstDataChunk = (kSlotTable + 5 * kSlots + kChunk - 1) / kChunk;
// 4096/16 = 256 chunks per .mb block.
constexpr int kChunksPerBlock = kMbUnit / kChunk;

// Every check in this file reports failure through this exception.
[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

void putU16(std::uint8_t* p, unsigned v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void putU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}
void putU16(QByteArray& a, int at, unsigned v) {
    putU16(reinterpret_cast<std::uint8_t*>(a.data()) + at, v);
}
void putU32(QByteArray& a, int at, std::uint32_t v) {
    putU32(reinterpret_cast<std::uint8_t*>(a.data()) + at, v);
}

// Writes the low width bytes of v big-endian.
void putBE(std::uint8_t* p, std::uint64_t v, int width) {
    for (int i = width - 1; i >= 0; --i) {
        p[i] = static_cast<std::uint8_t>(v);
        v >>= 8;
    }
}

// Maps a field letter to its type byte. An unknown letter throws, which the constructor relies on
// to check the layout.
int typeCode(char t) {
    switch (t) {
        case 'A':
            return 0x01;
        case 'D':
            return 0x02;
        case 'S':
            return 0x03;
        case 'I':
            return 0x04;
        case '$':
            return 0x05;
        case 'N':
            return 0x06;
        case 'L':
            return 0x09;
        case 'M':
            return 0x0C;
        case 'B':
            return 0x0D;
        case 'F':
            return 0x0E;
        case 'O':
            return 0x0F;
        case 'G':
            return 0x10;
        case 'T':
            return 0x14;
        case '@':
            return 0x15;
        case '+':
            return 0x16;
        case '#':
            return 0x17;
        case 'Y':
            return 0x18;
        default:
            fail(QStringLiteral("unknown field type %1").arg(QLatin1Char(t)));
    }
}

// Record bytes per field: fixed for numeric kinds, 1 to 255 for 'A' and 'Y', and at least
// kBlobControl for blob kinds, whose last 10 bytes hold the pointer, size and modification number.
int widthOf(const FieldLayout& f) {
    switch (f.type) {
        case 'D':
        case 'I':
        case 'T':
        case '+':
            return 4;
        case 'S':
            return 2;
        case '$':
        case 'N':
        case '@':
            return 8;
        case 'L':
            return 1;
        case '#':
            return kBcdWidth;
        case 'A':
        case 'Y':
            if (f.size < 1 || f.size > 255) {
                fail(QStringLiteral("field %1: width %2").arg(f.name).arg(f.size));
            }
            return f.size;
        default:
            if (f.size < kBlobControl || f.size > 255) {
                fail(QStringLiteral("field %1: blob width %2").arg(f.name).arg(f.size));
            }
            return f.size;
    }
}

bool isBlob(char t) {
    return t == 'M' || t == 'B' || t == 'F' || t == 'O' || t == 'G';
}

// Returns the alternative of kind T, or throws naming the field.
template <class T>
const T& need(const Value& v, const FieldLayout& f) {
    if (const T* p = std::get_if<T>(&v)) {
        return *p;
    }
    fail(QStringLiteral("field %1: value of the wrong kind").arg(f.name));
}

}  // namespace

// The .mb file's content, built in memory.
class TableWriter::BlobStore {
  public:
    BlobStore() : mb_(kMbUnit, '\0') {
        // Header block: type 0, one unit; the remaining values as Paradox writes them.
        mb_[0] = 0;
        putU16(mb_, 1, 1);
        putU16(mb_, 3, 1);
    }

    // Stores the value; returns the pointer word for the record.
    std::uint32_t store(const QByteArray& data) {
        // Large values get their own run of whole 4096-byte units: a 9-byte header (type 2, unit
        // count, length, 1), then the data. For example, 5000 bytes need (9+5000+4095)/4096 = 2
        // units. mb_ only ever grows by whole units, so offsets are multiples of 4096 and a low
        // byte of 0xFF can mark this kind of pointer.
        if (data.size() <= kSubAllocatedLimit) {
            return storeInSlot(data);
        }
        const int units = static_cast<int>((9 + data.size() + kMbUnit - 1) / kMbUnit);
        const int offset = static_cast<int>(mb_.size());
        mb_.append(QByteArray(units * kMbUnit, '\0'));
        mb_[offset] = 2;
        putU16(mb_, offset + 1, static_cast<unsigned>(units));
        putU32(mb_, offset + 3, static_cast<std::uint32_t>(data.size()));
        putU16(mb_, offset + 7, 1);
        std::memcpy(mb_.data() + offset + 9, data.constData(),
                    static_cast<std::size_t>(data.size()));
        return static_cast<std::uint32_t>(offset) | 0xFFu;
    }

    const QByteArray& bytes() const { return mb_; }

  private:
    // Small values share type-3 blocks in 16-byte chunks. A new block starts when none exists,
    // when all 64 slots are used, or when the value's chunks would pass chunk 256. Slots are
    // handed out from 63 downward. Each 5-byte entry holds the first chunk, the chunk count, 1,
    // and the bytes used in the last chunk; for example, 40 bytes take 3 chunks with 40-32 = 8 in
    // the last.
    std::uint32_t storeInSlot(const QByteArray& data) {
        const int chunks = static_cast<int>((data.size() + kChunk - 1) / kChunk);
        if (current_ < 0 || slot_ < 0 || nextChunk_ + chunks > kChunksPerBlock) {
            current_ = static_cast<int>(mb_.size());
            mb_.append(QByteArray(kMbUnit, '\0'));
            mb_[current_] = 3;
            putU16(mb_, current_ + 1, 1);
            slot_ = kSlots - 1;
            nextChunk_ = kFirstDataChunk;
        }
        const int entry = current_ + kSlotTable + 5 * slot_;
        mb_[entry] = static_cast<char>(nextChunk_);
        mb_[entry + 1] = static_cast<char>(chunks);
        putU16(mb_, entry + 2, 1);
        mb_[entry + 4] = static_cast<char>(data.size() - (chunks - 1) * kChunk);
        std::memcpy(mb_.data() + current_ + nextChunk_ * kChunk, data.constData(),
                    static_cast<std::size_t>(data.size()));
        nextChunk_ += chunks;
        const std::uint32_t pointer =
            static_cast<std::uint32_t>(current_) | static_cast<std::uint32_t>(slot_);
        --slot_;
        return pointer;
    }

    QByteArray mb_;
    // Offset of the block that takes slot values; -1 before the first one.
    int current_ = -1;
    // Next free slot, counting down; -1 forces a new block.
    int slot_ = -1;
    // First free chunk in the current block.
    int nextChunk_ = 0;
};

TableWriter::TableWriter(const QString& dbPath, TableLayout layout)
    : dbPath_(dbPath), layout_(std::move(layout)), db_(dbPath) {
    if (layout_.fields.empty()) {
        fail(QStringLiteral("a table needs at least one field"));
    }
    if (layout_.versionId < 3 || layout_.versionId > 12) {
        fail(QStringLiteral("version id %1").arg(layout_.versionId));
    }
    for (const FieldLayout& f : layout_.fields) {
        // Called only for its check, since an unknown letter throws.
        typeCode(f.type);
        widths_.push_back(widthOf(f));
        recordSize_ += widths_.back();
    }
    blockSize_ = layout_.blockSizeCode * 1024;
    // With MixedTable's layout the widths add up to 110 bytes, so 4096-byte blocks hold
    // (4096-6)/110 = 37 records.
    recordsPerBlock_ = (blockSize_ - kBlockHeader) / recordSize_;
    if (recordsPerBlock_ < 1) {
        fail(QStringLiteral("records of %1 bytes do not fit blocks of %2")
                 .arg(recordSize_)
                 .arg(blockSize_));
    }
    // The header's length depends only on the layout, so it can be measured now while the counts
    // are still zero. Versions above 3 pad it to a multiple of 2048, so 700 bytes, for example,
    // become 2048.
    const int used = static_cast<int>(header().size());
    headerSize_ = layout_.versionId <= 3 ? used : (used + 2047) / 2048 * 2048;
    if (!db_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(QStringLiteral("cannot create %1").arg(dbPath));
    }
    // Placeholder that finish overwrites with the final counts.
    db_.write(QByteArray(headerSize_, '\0'));
    block_ = QByteArray(blockSize_, '\0');
}

TableWriter::~TableWriter() = default;

void TableWriter::encodeField(const FieldLayout& f, const Value& v, std::uint8_t* out) {
    const int width = widthOf(f);
    // A null leaves the field as addRow cleared it, all zero.
    if (std::holds_alternative<std::monostate>(v)) {
        return;  // all zero
    }
    // A nonzero textCodePage overrides codePage for text.
    const int textPage = layout_.textCodePage != 0 ? layout_.textCodePage : layout_.codePage;
    auto textBytes = [&](const Value& value) -> QByteArray {
        if (const QString* s = std::get_if<QString>(&value)) {
            const platform::CodePage* cp = platform::CodePage::byNumber(textPage);
            if (!cp) {
                fail(QStringLiteral("code page %1 cannot encode text").arg(textPage));
            }
            return cp->encode(*s);
        }
        return need<QByteArray>(value, f);
    };
    switch (f.type) {
        case 'A':
        case 'Y': {
            const QByteArray b = f.type == 'A' ? textBytes(v) : need<QByteArray>(v, f);
            if (b.size() > width) {
                fail(QStringLiteral("field %1: %2 bytes for a width of %3")
                         .arg(f.name)
                         .arg(b.size())
                         .arg(width));
            }
            std::memcpy(out, b.constData(), static_cast<std::size_t>(b.size()));
            return;
        }
        case 'D':
        case 'S':
        case 'I':
        case 'T':
        case '+': {
            const qint64 x = need<qint64>(v, f);
            // Integers are stored big-endian with the sign bit flipped, so the bytes compare like
            // the numbers and all-zero stays free for null. At width 4, 1 becomes 80 00 00 01 and
            // -1 becomes 7F FF FF FF; -2^31 is refused because it would encode as all zero.
            const qint64 bias = qint64{1} << (width * 8 - 1);
            if (x <= -bias || x >= bias) {
                fail(QStringLiteral("field %1: %2 does not fit").arg(f.name).arg(x));
            }
            putBE(out, static_cast<std::uint64_t>(x + bias), width);
            return;
        }
        case '$':
        case 'N':
        case '@': {
            // Positive doubles get the top bit set and negative ones have every bit inverted, so
            // the big-endian bytes sort in numeric order. It also means 0.0 becomes 80 00 … rather
            // than the null pattern.
            std::uint64_t bits = std::bit_cast<std::uint64_t>(need<double>(v, f));
            const std::uint64_t top = std::uint64_t{1} << 63;
            bits = (bits & top) ? ~bits : (bits | top);
            putBE(out, bits, 8);
            return;
        }
        case 'L':
            out[0] = need<bool>(v, f) ? 0x81 : 0x80;
            return;
        case '#': {
            // BCD is one byte with the sign (0x80 when positive), 0x40 and the decimal count, then
            // 32 digits packed two per byte, 1+16 = kBcdWidth. With 2 decimals, "12.5" becomes 28
            // zeros, then 1, 2, 5, 0. Negative values store 15-d in each nibble.
            QString t = need<Bcd>(v, f).text.trimmed();
            const bool negative = t.startsWith(u'-');
            if (negative) {
                t.remove(0, 1);
            }
            QString whole = t.section(u'.', 0, 0);
            while (whole.startsWith(u'0')) {
                whole.remove(0, 1);
            }
            QString fraction = t.section(u'.', 1);
            const int decimals = f.size;
            // The fraction may not have more digits than the field's decimals, and the integer
            // part must fit the remaining 32-decimals digits.
            if (fraction.size() > decimals || whole.size() > 32 - decimals) {
                fail(QStringLiteral("field %1: %2 does not fit").arg(f.name, t));
            }
            fraction = fraction.leftJustified(decimals, u'0');
            const QString digits = whole.rightJustified(32 - decimals, u'0') + fraction;
            out[0] = static_cast<std::uint8_t>((negative ? 0 : 0x80) | 0x40 | decimals);
            for (int i = 0; i < 32; ++i) {
                int d = digits[i].digitValue();
                if (d < 0) {
                    fail(QStringLiteral("field %1: %2 is not a decimal number").arg(f.name, t));
                }
                if (negative) {
                    d = 15 - d;
                }
                // addRow zeroed the record, so OR-ing in each nibble is enough.
                out[1 + i / 2] |= static_cast<std::uint8_t>(i % 2 == 0 ? d << 4 : d);
            }
            return;
        }
        default: {
            QByteArray data = f.type == 'M' ? textBytes(v) : need<QByteArray>(v, f);
            // An empty blob stays all zero, the same as a null.
            if (data.isEmpty()) {
                return;
            }
            // 'G' and 'O' values get an 8-byte header whose last four bytes hold the data length;
            // that header then counts in the stored size.
            if (f.type == 'G' || f.type == 'O') {
                QByteArray head(8, '\0');
                head[0] = 1;
                head[3] = f.type == 'G' ? 1 : 2;
                putU32(head, 4, static_cast<std::uint32_t>(data.size()));
                data.prepend(head);
            }
            // The first width-10 bytes always stay in the record. A longer value is also stored
            // whole in the .mb, and the record keeps its pointer word.
            const int leader = width - kBlobControl;
            std::uint32_t pointer = 0;
            if (data.size() > leader) {
                if (!blobs_) {
                    blobs_ = std::make_unique<BlobStore>();
                }
                pointer = blobs_->store(data);
            }
            const qsizetype copy = std::min<qsizetype>(data.size(), leader);
            std::memcpy(out, data.constData(), static_cast<std::size_t>(copy));
            putU32(out + leader, pointer);
            putU32(out + leader + 4, static_cast<std::uint32_t>(data.size()));
            // Values kept in the record carry no modification number.
            putU16(out + leader + 8, pointer != 0 ? 1 : 0);
            return;
        }
    }
}

void TableWriter::addRow(const std::vector<Value>& row) {
    if (finished_) {
        fail(QStringLiteral("the table is finished"));
    }
    if (row.size() != layout_.fields.size()) {
        fail(QStringLiteral("%1 values for %2 fields").arg(row.size()).arg(layout_.fields.size()));
    }
    auto* rec = reinterpret_cast<std::uint8_t*>(block_.data()) + kBlockHeader +
                recordsInBlock_ * recordSize_;
    // The block buffer holds earlier records and blob pointers, so this slot is cleared before
    // encoding.
    std::memset(rec, 0, static_cast<std::size_t>(recordSize_));
    int offset = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        encodeField(layout_.fields[i], row[i], rec + offset);
        offset += widths_[i];
    }
    ++records_;
    if (++recordsInBlock_ == recordsPerBlock_) {
        flushBlock(false);
    }
}

// Block numbers are 1-based. The block header holds the next block (0 for the last), the previous
// block (0 for the first) and the offset of the last record. For example, 37 records of 110 bytes
// give (37-1)*110 = 3960.
void TableWriter::flushBlock(bool last) {
    ++blocks_;
    // Block numbers must fit 16 bits.
    if (blocks_ > 0xFFFF) {
        fail(QStringLiteral("more than 65535 blocks"));
    }
    auto* p = reinterpret_cast<std::uint8_t*>(block_.data());
    putU16(p, last ? 0 : static_cast<unsigned>(blocks_ + 1));
    putU16(p + 2, static_cast<unsigned>(blocks_ - 1));
    putU16(p + 4,
           static_cast<unsigned>(static_cast<std::uint16_t>((recordsInBlock_ - 1) * recordSize_)));
    db_.write(block_);
    // The buffer is reused, so it is cleared for the next records.
    block_.fill('\0');
    recordsInBlock_ = 0;
}

void TableWriter::finish() {
    // A second call returns at once.
    if (finished_) {
        return;
    }
    finished_ = true;
    // With no rows there are no blocks, and only the header is written.
    if (recordsInBlock_ > 0) {
        flushBlock(true);
    } else if (blocks_ > 0) {
        // The last full block was written pointing at a successor: end the chain there.
        const qint64 at = headerSize_ + qint64(blocks_ - 1) * blockSize_;
        db_.seek(at);
        db_.write(QByteArray(2, '\0'));
    }
    QByteArray h = header();
    h.append(QByteArray(headerSize_ - h.size(), '\0'));
    db_.seek(0);
    db_.write(h);
    db_.close();

    const QFileInfo info(dbPath_);
    // The .mb sits beside the .db with the same base name. It is written whenever a blob field
    // exists, even if no value needed it, and then holds only the header block.
    const QString mbPath = info.dir().filePath(info.completeBaseName() + QStringLiteral(".mb"));
    bool anyBlobField = false;
    for (const FieldLayout& f : layout_.fields) {
        anyBlobField = anyBlobField || isBlob(f.type);
    }
    if (anyBlobField) {
        QFile mb(mbPath);
        if (!mb.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            fail(QStringLiteral("cannot create %1").arg(mbPath));
        }
        mb.write(blobs_ ? blobs_->bytes() : BlobStore().bytes());
    }
}

// Builds the header from these parts, in order: a fixed area of 0x58 bytes (0x78 for version 5 and
// later), and two bytes per field (type code, then width, or the decimal count for '#'). Then come
// 4+4n zero bytes and the table name padded to 79 or 261 bytes. After that, NUL-terminated field
// names in the text code page, or Latin-1 when none matches. Extended versions end with field
// numbers 1..n and the sort order name.
QByteArray TableWriter::header() const {
    const bool extended = layout_.versionId >= 5;
    const int n = static_cast<int>(layout_.fields.size());
    const int base = extended ? 0x78 : 0x58;
    QByteArray h(base, '\0');
    putU16(h, 0x00, static_cast<unsigned>(recordSize_));
    putU16(h, 0x02, static_cast<unsigned>(headerSize_));
    h[0x04] = static_cast<char>(layout_.keyFields > 0 ? 0 : 2);
    h[0x05] = static_cast<char>(layout_.blockSizeCode);
    putU32(h, 0x06, records_);
    putU16(h, 0x0A, static_cast<unsigned>(blocks_));
    putU16(h, 0x0C, static_cast<unsigned>(blocks_));
    putU16(h, 0x0E, blocks_ > 0 ? 1u : 0u);
    putU16(h, 0x10, static_cast<unsigned>(blocks_));
    putU16(h, 0x21, static_cast<unsigned>(n));
    putU16(h, 0x23, static_cast<unsigned>(layout_.keyFields));
    if (extended) {
        putU32(h, 0x25, 0xFF00FF00u);
    }
    h[0x39] = static_cast<char>(layout_.versionId);
    putU16(h, 0x3A, static_cast<unsigned>(blocks_));
    h[0x56] = 0x20;
    if (extended) {
        putU16(h, 0x58, 0x0100u + static_cast<unsigned>(layout_.versionId));
        putU16(h, 0x5A, 0x0100u + static_cast<unsigned>(layout_.versionId));
        putU16(h, 0x64, static_cast<unsigned>(n + 1));
        putU16(h, 0x68, static_cast<unsigned>(n));
        putU16(h, 0x6A, static_cast<unsigned>(layout_.codePage));
    }
    for (const FieldLayout& f : layout_.fields) {
        h.append(static_cast<char>(typeCode(f.type)));
        h.append(static_cast<char>(f.type == '#' ? f.size : widthOf(f)));
    }
    h.append(QByteArray(4 + 4 * n, '\0'));
    QByteArray name = layout_.tableName.left(layout_.versionId >= 12 ? 260 : 78);
    name.append(QByteArray((layout_.versionId >= 12 ? 261 : 79) - name.size(), '\0'));
    h.append(name);
    const int textPage = layout_.textCodePage != 0 ? layout_.textCodePage : layout_.codePage;
    const platform::CodePage* cp = platform::CodePage::byNumber(textPage);
    for (const FieldLayout& f : layout_.fields) {
        h.append(cp ? cp->encode(f.name) : f.name.toLatin1());
        h.append('\0');
    }
    if (extended) {
        for (int i = 1; i <= n; ++i) {
            h.append(static_cast<char>(i & 0xFF));
            h.append(static_cast<char>(i >> 8));
        }
        h.append(layout_.sortOrderName);
        h.append('\0');
    }
    return h;
}

// Counts days with 0001-01-01 as day 1; 2000-01-01 gives 2451545 - 1721425 = 730120.
qint64 dayNumber(int year, int month, int day) {
    // QDate's Julian day of 0001-01-01 is 1721426.
    return QDate(year, month, day).toJulianDay() - 1721425;
}

// Milliseconds counted from day 0 of dayNumber's scale, as a double.
double timestampMs(qint64 day, qint64 msOfDay) {
    return static_cast<double>(day) * 86'400'000.0 + static_cast<double>(msOfDay);
}

}  // namespace paradoxwriter
