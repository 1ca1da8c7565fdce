/*
 * Declares the byte-to-UTF-16 tables of the known single-byte code pages, one per page number.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::detail {

struct CodePageTable {
    int codePage;
    char16_t toUnicode[256];
};

extern const CodePageTable kCodePageTables[];
extern const std::size_t kCodePageTableCount;

}  // namespace platform::detail
