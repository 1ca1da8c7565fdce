/*
 * Parses and checks a Paradox table's header from the start of the file into a TableHeader. It
 * reads the fixed part, the extended part from version id 5 on, the field descriptors, the field
 * names and the sort-order name. Each count and offset is checked before it is used, and any
 * inconsistency raises Error through fail(). Field offsets accumulate from the descriptor widths,
 * which must add up to the record size.
 */
#include "Header.h"

#include <QString>

#include "paradox/Error.h"
#include "paradox/Layout.h"

namespace paradox {

namespace {

// Offsets of the fixed header part.
constexpr std::size_t kRecordSize = 0x00;
constexpr std::size_t kHeaderSize = 0x02;
constexpr std::size_t kFileType = 0x04;
constexpr std::size_t kBlockSizeCode = 0x05;
constexpr std::size_t kRecordCount = 0x06;
constexpr std::size_t kFirstBlock = 0x0E;
constexpr std::size_t kFieldCount = 0x21;
constexpr std::size_t kKeyFieldCount = 0x23;
constexpr std::size_t kOldEncryption = 0x25;
constexpr std::size_t kVersionId = 0x39;
// For version ids below 5 the field descriptors begin here.
constexpr std::size_t kFixedPartEnd = 0x58;
// Extended part (version id 5 and later).
constexpr std::size_t kNewEncryption = 0x5C;
constexpr std::size_t kCodePage = 0x6A;
// For version ids 5 and later the field descriptors begin here.
constexpr std::size_t kExtendedPartEnd = 0x78;

constexpr int kFileTypeKeyed = 0;
constexpr int kFileTypeUnkeyed = 2;
constexpr int kMinVersionId = 3;
constexpr int kFirstExtendedVersionId = 5;
constexpr int kLongNameVersionId = 12;
constexpr int kMaxVersionId = 12;
constexpr int kMaxBlockSizeCode = 32;
constexpr int kMaxFields = 1024;
// After the descriptors come a table-name pointer, one name pointer per field and the table-name
// area, then the field names.
constexpr std::size_t kTableNamePointerSize = 4;
constexpr std::size_t kFieldNamePointerSize = 4;
constexpr std::size_t kShortTableNameArea = 79;
constexpr std::size_t kLongTableNameArea = 261;
constexpr std::size_t kFieldNumberSize = 2;

// Returns a field's width in the record under its kind's size rule. `index` is zero-based, and the
// messages count fields from 1. A Decimals field keeps the kind's width and only checks the
// decimal count in its size byte.
int widthOf(const RawField& f, int index) {
    switch (f.kind->size) {
        case SizeRule::SizeByte:
            if (f.size < 1) {
                fail(QStringLiteral("field %1 has width %2").arg(index + 1).arg(f.size));
            }
            return f.size;
        case SizeRule::Blob:
            if (f.size < kBlobControlSize) {
                fail(QStringLiteral("blob field %1 has width %2, below %3")
                         .arg(index + 1)
                         .arg(f.size)
                         .arg(kBlobControlSize));
            }
            return f.size;
        case SizeRule::Decimals:
            if (f.size > kBcdDigits) {
                fail(QStringLiteral("BCD field %1 has %2 decimals").arg(index + 1).arg(f.size));
            }
            break;
        case SizeRule::Fixed:
            break;
    }
    return f.kind->width;
}

}  // namespace

TableHeader parseHeader(bytes::Span file) {
    using namespace bytes;
    // The whole fixed part must be present before any of its offsets is read.
    if (file.size() < kFixedPartEnd) {
        fail(QStringLiteral("not a Paradox table: %1 bytes, a header needs at least %2")
                 .arg(file.size())
                 .arg(kFixedPartEnd));
    }
    TableHeader h;
    h.fileType = file[kFileType];
    if (h.fileType != kFileTypeKeyed && h.fileType != kFileTypeUnkeyed) {
        fail(QStringLiteral("not a Paradox table: file type %1").arg(h.fileType));
    }
    h.versionId = file[kVersionId];
    if (h.versionId < kMinVersionId || h.versionId > kMaxVersionId) {
        fail(QStringLiteral("not a Paradox table: unknown file version id %1").arg(h.versionId));
    }
    // The later checks that headerSize is at least fieldInfo and at most the file size also ensure
    // that the extended offsets read below lie in the file.
    const bool extended = h.versionId >= kFirstExtendedVersionId;
    const std::size_t fieldInfo = extended ? kExtendedPartEnd : kFixedPartEnd;

    h.headerSize = u16le(file, kHeaderSize);
    if (static_cast<std::size_t>(h.headerSize) < fieldInfo) {
        fail(QStringLiteral("impossible header size %1 (at least %2 expected)")
                 .arg(h.headerSize)
                 .arg(fieldInfo));
    }
    if (static_cast<std::size_t>(h.headerSize) > file.size()) {
        fail(QStringLiteral("truncated table: header of %1 bytes, file of %2")
                 .arg(h.headerSize)
                 .arg(file.size()));
    }
    const int blockSizeCode = file[kBlockSizeCode];
    if (blockSizeCode < 1 || blockSizeCode > kMaxBlockSizeCode) {
        fail(QStringLiteral("impossible block size code %1").arg(blockSizeCode));
    }
    // Codes 1 to 32 give blocks of 1024 to 32768 bytes; code 2, for example, gives 2048.
    h.blockSize = blockSizeCode * 1024;
    h.recordSize = u16le(file, kRecordSize);
    // A record must fit in one block after the block's header.
    if (h.recordSize < 1 || h.recordSize > h.blockSize - kBlockHeaderSize) {
        fail(QStringLiteral("impossible record size %1 for blocks of %2 bytes")
                 .arg(h.recordSize)
                 .arg(h.blockSize));
    }
    const std::uint32_t encryption =
        extended ? u32le(file, kNewEncryption) : u32le(file, kOldEncryption);
    // Any non-zero value is refused. The message shows it as 8 hexadecimal digits.
    if (encryption != 0) {
        fail(QStringLiteral("the table is password-protected (encryption value %1)")
                 .arg(encryption, 8, 16, QLatin1Char('0')));
    }
    h.recordCount = u32le(file, kRecordCount);
    h.firstBlock = u16le(file, kFirstBlock);
    // Without an extended part the code page is 0, which makeCharTables reads as none named.
    h.codePage = extended ? u16le(file, kCodePage) : 0;

    const int fieldCount = u16le(file, kFieldCount);
    h.keyFields = u16le(file, kKeyFieldCount);
    if (fieldCount < 1 || fieldCount > kMaxFields) {
        fail(QStringLiteral("impossible field count %1").arg(fieldCount));
    }
    if (h.keyFields > fieldCount) {
        fail(QStringLiteral("%1 key fields but only %2 fields").arg(h.keyFields).arg(fieldCount));
    }
    // Every later read goes through this span, so none reaches past headerSize.
    const Span header = file.first(static_cast<std::size_t>(h.headerSize));
    // Each descriptor is two bytes: the type code, then the size byte.
    if (!fits(fieldInfo, 2u * fieldCount, header.size())) {
        fail(QStringLiteral("%1 field descriptors do not fit in a header of %2 bytes")
                 .arg(fieldCount)
                 .arg(h.headerSize));
    }
    int offset = 0;
    h.fields.resize(static_cast<std::size_t>(fieldCount));
    for (int i = 0; i < fieldCount; ++i) {
        RawField& f = h.fields[static_cast<std::size_t>(i)];
        const std::uint8_t typeCode = header[fieldInfo + 2u * i];
        f.size = header[fieldInfo + 2u * i + 1];
        f.kind = kindOfCode(typeCode);
        if (f.kind == nullptr) {
            fail(QStringLiteral("field %1 has the unknown type code %2")
                     .arg(i + 1)
                     .arg(typeCode, 2, 16, QLatin1Char('0')));
        }
        f.width = widthOf(f, i);
        f.offset = offset;
        // For example, an Alpha of size 20, a Date and a Short get offsets 0, 20 and 24, and the
        // record must be 26 bytes.
        offset += f.width;
    }
    if (offset != h.recordSize) {
        fail(QStringLiteral("field widths add up to %1 but the record size is %2")
                 .arg(offset)
                 .arg(h.recordSize));
    }

    // For example, version id 5 with 3 fields puts the first name at 120 + 6 + 4 + 12 + 79 = 221.
    std::size_t pos =
        fieldInfo + 2u * fieldCount + kTableNamePointerSize + kFieldNamePointerSize * fieldCount +
        (h.versionId >= kLongNameVersionId ? kLongTableNameArea : kShortTableNameArea);
    for (int i = 0; i < fieldCount; ++i) {
        std::size_t end = pos;
        // Each name ends at a zero byte. When pos is already past the header, end stays at pos and
        // the check below fails.
        while (end < header.size() && header[end] != 0) {
            ++end;
        }
        if (end >= header.size()) {
            fail(QStringLiteral("the name of field %1 runs past the header of %2 bytes")
                     .arg(i + 1)
                     .arg(h.headerSize));
        }
        h.fields[static_cast<std::size_t>(i)].name = QByteArray(
            reinterpret_cast<const char*>(header.data() + pos), static_cast<qsizetype>(end - pos));
        pos = end + 1;
    }
    if (extended) {
        // This skips the 2-byte field numbers. A sort-order name without a terminator inside the
        // header is left empty instead of failing.
        pos += kFieldNumberSize * fieldCount;
        std::size_t end = pos;
        while (end < header.size() && header[end] != 0) {
            ++end;
        }
        if (end < header.size()) {
            h.sortOrderName = QByteArray(reinterpret_cast<const char*>(header.data() + pos),
                                         static_cast<qsizetype>(end - pos));
        }
    }
    return h;
}

}  // namespace paradox
