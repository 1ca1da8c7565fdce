#pragma once

#include <array>

namespace paradox {

// Byte-to-character tables of one table, built once when it is opened.
struct CharTables {
    // Alpha and memo text: the table's code page, passed through the system ANSI code page.
    std::array<char16_t, 256> text{};
    // Binary blobs: every byte read as a character of the system ANSI code page.
    std::array<char16_t, 256> binary{};
};

// `tableCodePage` 0 means the table names none: the system OEM code page stands in.
CharTables makeCharTables(int tableCodePage);

}  // namespace paradox
