#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "paradox/FieldType.h"

// Every kind of field a Paradox table holds, and the rules the header check, the cursor and the
// value readers take from it.
namespace paradox {

// How a field's width in the record follows from the size byte of its descriptor.
enum class SizeRule {
    Fixed,     // the kind's width; the size byte is not used
    SizeByte,  // the size byte, at least 1
    Blob,      // the size byte, at least the blob control's 10 bytes (Layout.h)
    Decimals,  // the kind's width; the size byte counts the decimals, at most kBcdDigits
};

// How the stored bytes are read: the value, its text (asString) and when it is null.
enum class Encoding {
    Alpha,      // code-page text up to the first zero byte; null when the first byte is zero
    Integer,    // big-endian with the sign bit flipped (asInteger); null when all bytes are zero
    Date,       // an Integer: the day number, 1 being 0001-01-01; text in the short date format
    Time,       // an Integer: milliseconds since midnight; text in the long time format
    Float,      // a big-endian double, the sign bit flipped, negatives inverted (asFloat);
                // null when all bytes are zero; text with 15 significant digits
    Timestamp,  // a Float: milliseconds on the Date scale; date, or date and time when not midnight
    Logical,    // 0x80 false, 0x81 true (asBoolean); null when zero
    Bcd,        // sign and presence bits, then 32 digits; null when the presence bit is clear;
                // text with up to 4 decimals
    Bytes,      // raw bytes (asBytes), two to a character of text; null when all bytes are zero
    Memo,       // a blob of code-page text (asBytes); null when the control's length is zero
    Binary,     // a blob of bytes (asBytes), each a character of the ANSI page in the text;
                // null when the control's length is zero
};

// The digits of a BCD value; its decimals are among them.
constexpr int kBcdDigits = 32;

struct FieldKind {
    char letter;            // the kind's letter as the table designer shows it
    std::uint8_t typeCode;  // in the field descriptor
    const char* name;
    // What the cursor reports; the exported document's type word follows from it
    // (app/TableDocument.cpp).
    TFieldType dataType;
    SizeRule size;
    int width;  // for Fixed and Decimals
    Encoding encoding;
    // The fourth byte of the 8-byte head a stored value may begin with, removed on reading; 0 for
    // none.
    std::uint8_t pictureMark;
};

// clang-format off
inline constexpr auto kFieldKinds = [] {
    using enum TFieldType;
    using enum SizeRule;
    using enum Encoding;
    return std::to_array<FieldKind>({
        {'A', 0x01, "Alpha",          ftString,     SizeByte, 0,  Alpha,     0},
        {'D', 0x02, "Date",           ftDate,       Fixed,    4,  Date,      0},
        {'S', 0x03, "Short",          ftSmallint,   Fixed,    2,  Integer,   0},
        {'I', 0x04, "Long Integer",   ftInteger,    Fixed,    4,  Integer,   0},
        {'$', 0x05, "Money",          ftCurrency,   Fixed,    8,  Float,     0},
        {'N', 0x06, "Number",         ftFloat,      Fixed,    8,  Float,     0},
        {'L', 0x09, "Logical",        ftBoolean,    Fixed,    1,  Logical,   0},
        {'M', 0x0C, "Memo",           ftMemo,       Blob,     0,  Memo,      0},
        {'B', 0x0D, "Binary",         ftBlob,       Blob,     0,  Binary,    0},
        {'F', 0x0E, "Formatted Memo", ftFmtMemo,    Blob,     0,  Binary,    0},
        {'O', 0x0F, "OLE",            ftParadoxOle, Blob,     0,  Binary,    2},
        {'G', 0x10, "Graphic",        ftGraphic,    Blob,     0,  Binary,    1},
        {'T', 0x14, "Time",           ftTime,       Fixed,    4,  Time,      0},
        {'@', 0x15, "Timestamp",      ftDateTime,   Fixed,    8,  Timestamp, 0},
        {'+', 0x16, "Autoincrement",  ftAutoInc,    Fixed,    4,  Integer,   0},
        {'#', 0x17, "BCD",            ftBCD,        Decimals, 17, Bcd,       0},
        {'Y', 0x18, "Bytes",          ftBytes,      SizeByte, 0,  Bytes,     0},
    });
}();
// clang-format on

constexpr bool isBlob(const FieldKind& kind) {
    return kind.size == SizeRule::Blob;
}

// The kind of a descriptor's type code; nullptr for a code no kind has.
constexpr const FieldKind* kindOfCode(std::uint8_t typeCode) {
    for (const FieldKind& kind : kFieldKinds) {
        if (kind.typeCode == typeCode) {
            return &kind;
        }
    }
    return nullptr;
}

static_assert(
    [] {
        for (std::size_t i = 0; i < kFieldKinds.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (kFieldKinds[i].letter == kFieldKinds[j].letter ||
                    kFieldKinds[i].typeCode == kFieldKinds[j].typeCode) {
                    return false;
                }
            }
        }
        return true;
    }(),
    "one kind per letter and per type code");
static_assert(
    [] {
        for (const FieldKind& kind : kFieldKinds) {
            const bool blobValue =
                kind.encoding == Encoding::Memo || kind.encoding == Encoding::Binary;
            if (isBlob(kind) != blobValue || (kind.pictureMark != 0 && !isBlob(kind))) {
                return false;
            }
        }
        return true;
    }(),
    "blob values are exactly those of the blob size rule");

}  // namespace paradox
