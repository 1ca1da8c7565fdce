#pragma once

#include <cstddef>
#include <cstdint>

// Where things sit in a table's data blocks, in a blob field of a record and in the .mb file.
namespace paradox {

// A data block: next block, previous block, offset of the last record; then the records.
constexpr std::size_t kNextBlock = 0;
constexpr std::size_t kLastRecordOffset = 4;
constexpr int kBlockHeaderSize = 6;

// A blob field: its first bytes hold the start of the value (the leader), the last 10 the
// control: pointer into the .mb, length, modification number.
constexpr int kBlobControlSize = 10;
constexpr std::size_t kBlobPointer = 0;
constexpr std::size_t kBlobLength = 4;
// A blob pointer: the .mb block's offset above the low byte, the slot in it (kSingleSlot for a
// block of its own). A pointer with no offset part means the value is in the leader.
constexpr std::uint32_t kBlobSlotMask = 0xFF;

// Graphic and OLE values begin with 4 marker bytes and the length of what follows.
constexpr std::uint32_t kPictureHeadSize = 8;

// The .mb file: blocks of whole units.
constexpr std::uint32_t kMbUnit = 4096;
constexpr std::uint8_t kSingleBlob = 2;
constexpr std::uint8_t kSubAllocated = 3;
constexpr std::uint32_t kSingleSlot = 0xFF;
// Single-blob block: type, size in units, length, modification number, data.
constexpr std::size_t kSingleLength = 3;
constexpr std::size_t kSingleData = 9;
// Sub-allocated block: a 12-byte head, then 64 slot entries of 5 bytes, then 16-byte chunks.
constexpr std::size_t kSlotTable = 12;
constexpr std::size_t kSlotEntrySize = 5;
constexpr std::uint32_t kSlotCount = 64;
constexpr std::size_t kSlotStart = 0;
constexpr std::size_t kSlotChunks = 1;
constexpr std::size_t kSlotLastChunkBytes = 4;
constexpr std::uint32_t kChunk = 16;

}  // namespace paradox
