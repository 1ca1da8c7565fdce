/*
 * Resolves a record's blob pointer and length to the bytes they address in the .mb file, checking
 * every offset against the file before reading. The pointer splits into a block offset and a slot.
 * The single-slot value names a block holding one blob whose length is stored in it. Any other
 * slot indexes the slot table of a sub-allocated block, whose entry gives the start chunk, the
 * chunk count and the bytes used in the last chunk. The returned span points into file_ and lives
 * as long as this object.
 */
#include "BlobFile.h"

#include "paradox/Error.h"
#include "paradox/Layout.h"

namespace paradox {

bytes::Span BlobFile::read(std::uint32_t pointer, std::uint32_t length) const {
    using namespace bytes;
    const Span mb = file_.span();
    // The mask splits the pointer: its bits give the slot and the remaining bits give the block's
    // offset in the file.
    const std::uint32_t blockOffset = pointer & ~kBlobSlotMask;
    const std::uint32_t slot = pointer & kBlobSlotMask;
    if (!fits(blockOffset, kSlotTable, mb.size())) {
        fail(QStringLiteral("blob block at %1 lies beyond the blob file of %2 bytes")
                 .arg(blockOffset)
                 .arg(mb.size()));
    }
    const std::uint8_t type = mb[blockOffset];
    if (slot == kSingleSlot) {
        if (type != kSingleBlob) {
            fail(QStringLiteral("blob block at %1 has type %2, a single-blob block expected")
                     .arg(blockOffset)
                     .arg(type));
        }
        const std::uint32_t stored = u32le(mb, blockOffset + kSingleLength);
        if (stored != length) {
            fail(QStringLiteral("blob at %1 holds %2 bytes, the record says %3")
                     .arg(blockOffset)
                     .arg(stored)
                     .arg(length));
        }
        // The block's size is the 16-bit count at its second byte times kMbUnit. It is computed in
        // 64 bits so that it cannot overflow.
        const std::uint64_t blockBytes = std::uint64_t(u16le(mb, blockOffset + 1)) * kMbUnit;
        // The data must end inside its own block as well as inside the file.
        if (kSingleData + std::uint64_t(length) > blockBytes ||
            !fits(blockOffset + kSingleData, length, mb.size())) {
            fail(QStringLiteral("blob of %1 bytes at %2 runs past its block or the blob file")
                     .arg(length)
                     .arg(blockOffset));
        }
        return mb.subspan(blockOffset + kSingleData, length);
    }
    if (type != kSubAllocated) {
        fail(QStringLiteral("blob block at %1 has type %2, a sub-allocated block expected")
                 .arg(blockOffset)
                 .arg(type));
    }
    if (slot >= kSlotCount) {
        fail(QStringLiteral("blob slot %1 at %2 is beyond the %3 slots")
                 .arg(slot)
                 .arg(blockOffset)
                 .arg(kSlotCount));
    }
    const std::size_t entry = blockOffset + kSlotTable + kSlotEntrySize * slot;
    if (!fits(entry, kSlotEntrySize, mb.size())) {
        fail(QStringLiteral("blob slot %1 at %2 lies beyond the blob file")
                 .arg(slot)
                 .arg(blockOffset));
    }
    const std::uint32_t start = mb[entry + kSlotStart];
    const std::uint32_t chunks = mb[entry + kSlotChunks];
    const std::uint32_t last = mb[entry + kSlotLastChunkBytes];
    // A zero start, count or last-chunk size marks a free or deleted slot. A last chunk larger
    // than kChunk cannot occur.
    if (start == 0 || chunks == 0 || last == 0 || last > kChunk) {
        fail(QStringLiteral("blob slot %1 at %2 is unused or deleted").arg(slot).arg(blockOffset));
    }
    // For example, 3 chunks with 5 bytes in the last give two full chunks plus 5 bytes.
    const std::uint32_t stored = (chunks - 1) * kChunk + last;
    if (stored != length) {
        fail(QStringLiteral("blob slot %1 at %2 holds %3 bytes, the record says %4")
                 .arg(slot)
                 .arg(blockOffset)
                 .arg(stored)
                 .arg(length));
    }
    // The start is counted in chunks from the beginning of the block.
    const std::uint32_t dataOffset = start * kChunk;
    // The data must lie within one kMbUnit-sized block and within the file.
    if (!fits(dataOffset, length, kMbUnit) || !fits(blockOffset + dataOffset, length, mb.size())) {
        fail(QStringLiteral("blob slot %1 at %2 runs past its block or the blob file")
                 .arg(slot)
                 .arg(blockOffset));
    }
    return mb.subspan(blockOffset + dataOffset, length);
}

}  // namespace paradox
