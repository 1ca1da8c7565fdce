/*
 * Maps a language-driver name to a code page through a case-insensitive scan of a fixed table, and
 * supplies the HP Roman-8 characters for bytes 0x80..0xFF. Each table entry either matches the
 * whole name or matches any name that starts with it. The scan returns the first match, so the
 * order of the table decides the result wherever an exact name also starts with a prefix entry.
 */
#include "LanguageDrivers.h"

#include <string_view>

namespace paradox {

namespace {

// One table row: a driver name in lower case, the code page it implies (kRoman8 for HP Roman-8),
// and whether the name is matched whole or as a prefix.
struct Driver {
    std::string_view name;
    int codePage;
    bool prefix;  // true: every name starting with it
};

// Longer, more specific entries come before the prefixes they share.
constexpr Driver kDrivers[] = {
    {"ascii", 850, false},     {"intl", 437, false},      {"intl850", 850, false},
    {"nordan", 865, false},    {"nordan40", 865, false},  {"swedfin", 437, false},
    {"spanish", 437, false},   {"iceland", 861, false},   {"turk", 857, false},
    {"thai", 437, false},      {"hebrew", 862, false},    {"grcp437", 737, false},
    {"cyrr", 866, false},      {"czech", 852, false},     {"hun852dc", 852, false},
    {"polish", 852, false},    {"slovene", 852, false},   {"ansiintl", 1252, false},
    {"ansii850", 1252, false}, {"ansinor4", 1252, false}, {"ansispan", 1252, false},
    {"ansiswfn", 1252, false}, {"anthai", 1252, false},   {"anturk", 1254, false},
    {"ancyrr", 1251, false},   {"anczech", 1250, false},  {"anhundc", 1250, false},
    {"anpolish", 1250, false}, {"ansislov", 1250, false}, {"angreek1", 1253, false},
    {"anhebrew", 1255, false}, {"china", 936, false},     {"blrom800", kRoman8, false},
    {"sydc437", 437, false},   {"sydc850", 850, false},   {"orawe850", 850, false},
    {"db437gr0", 737, false},  {"dbwin", 1252, true},     {"bllt1", 1252, true},
    {"db437", 437, true},      {"db850", 850, true},      {"db852", 852, true},
    {"db857", 857, true},      {"db860", 860, true},      {"db863", 863, true},
    {"db865", 865, true},      {"db866", 866, true},
};

}  // namespace

// Lowercases the name and returns the code page of the first matching row. For example, "DB437US0"
// becomes "db437us0", matches no exact row and then matches the prefix row "db437", giving 437.
// "DB437GR0" stops earlier, at the exact row "db437gr0", because that row comes before the prefix.
int codePageOfDriver(const QByteArray& driverName) {
    const QByteArray lower = driverName.toLower();
    const std::string_view name(lower.constData(), static_cast<std::size_t>(lower.size()));
    for (const Driver& d : kDrivers) {
        if (d.prefix ? name.starts_with(d.name) : name == d.name) {
            return d.codePage;
        }
    }
    // No exact or prefix row matched, so the name is unknown.
    return 0;
}

// The table is a function-local static constexpr, so the returned reference stays valid for the
// whole run. Index it with the byte minus 0x80.
const std::array<char16_t, 128>& roman8UpperHalf() {
    static constexpr std::array<char16_t, 128> kTable = {
        0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087, 0x0088, 0x0089, 0x008A,
        0x008B, 0x008C, 0x008D, 0x008E, 0x008F, 0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095,
        0x0096, 0x0097, 0x0098, 0x0099, 0x009A, 0x009B, 0x009C, 0x009D, 0x009E, 0x009F, 0x00A0,
        0x00C0, 0x00C2, 0x00C8, 0x00CA, 0x00CB, 0x00CE, 0x00CF, 0x00B4, 0x02CB, 0x02C6, 0x00A8,
        0x02DC, 0x00D9, 0x00DB, 0x20A4, 0x00AF, 0x00DD, 0x00FD, 0x00B0, 0x00C7, 0x00E7, 0x00D1,
        0x00F1, 0x00A1, 0x00BF, 0x00A4, 0x00A3, 0x00A5, 0x00A7, 0x0192, 0x00A2, 0x00E2, 0x00EA,
        0x00F4, 0x00FB, 0x00E1, 0x00E9, 0x00F3, 0x00FA, 0x00E0, 0x00E8, 0x00F2, 0x00F9, 0x00E4,
        0x00EB, 0x00F6, 0x00FC, 0x00C5, 0x00EE, 0x00D8, 0x00C6, 0x00E5, 0x00ED, 0x00F8, 0x00E6,
        0x00C4, 0x00EC, 0x00D6, 0x00DC, 0x00C9, 0x00EF, 0x00DF, 0x00D4, 0x00C1, 0x00C3, 0x00E3,
        0x00D0, 0x00F0, 0x00CD, 0x00CC, 0x00D3, 0x00D2, 0x00D5, 0x00F5, 0x0160, 0x0161, 0x00DA,
        0x0178, 0x00FF, 0x00DE, 0x00FE, 0x00B7, 0x00B5, 0x00B6, 0x00BE, 0x2014, 0x00BC, 0x00BD,
        0x00AA, 0x00BA, 0x00AB, 0x25A0, 0x00BB, 0x00B1, 0x00FF,
    };
    return kTable;
}

}  // namespace paradox
