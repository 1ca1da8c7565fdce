#pragma once

#include <QByteArray>
#include <array>

namespace paradox {

// Byte-to-character tables of one table, built once when it is opened.
struct CharTables {
    // Alpha and memo text: the table's code page, passed through the system ANSI code page.
    std::array<char16_t, 256> text{};
    // Binary blobs: every byte read as a character of the system ANSI code page.
    std::array<char16_t, 256> binary{};
};

// `tableCodePage` 0 means the header names none: the language driver's page is used, and the
// system OEM code page when the driver is unknown or absent.
CharTables makeCharTables(int tableCodePage, const QByteArray& driverName);

}  // namespace paradox
