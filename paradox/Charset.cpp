#include "Charset.h"

#include "paradox/LanguageDrivers.h"
#include "platform/CodePages.h"

namespace paradox {

namespace {

// The character a table byte stands for, before it passes through the ANSI code page.
std::array<char16_t, 256> sourceCharacters(int tableCodePage, const QByteArray& driverName) {
    const int page = tableCodePage != 0 ? tableCodePage : codePageOfDriver(driverName);
    std::array<char16_t, 256> chars{};
    if (page == kRoman8) {
        for (int b = 0; b < 256; ++b) {
            chars[b] = b < 0x80 ? char16_t(b) : roman8UpperHalf()[b - 0x80];
        }
        return chars;
    }
    const platform::CodePage* source =
        page == 0 ? &platform::oemCodec() : platform::CodePage::byNumber(page);
    for (int b = 0; b < 256; ++b) {
        // A page we cannot decode byte by byte (a multi-byte Far East page) keeps only ASCII.
        chars[b] = source ? source->toUnicode(static_cast<unsigned char>(b))
                          : (b < 0x80 ? char16_t(b) : u'?');
    }
    return chars;
}

}  // namespace

CharTables makeCharTables(int tableCodePage, const QByteArray& driverName) {
    const platform::CodePage& ansi = platform::ansiCodec();
    const std::array<char16_t, 256> source = sourceCharacters(tableCodePage, driverName);
    CharTables t;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        t.binary[byte] = ansi.toUnicode(byte);
        const char16_t ch = source[byte];
        const int inAnsi = ansi.fromUnicode(ch);
        t.text[byte] = inAnsi < 0 ? u'?' : ansi.toUnicode(static_cast<unsigned char>(inAnsi));
    }
    return t;
}

}  // namespace paradox
