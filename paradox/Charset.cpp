#include "Charset.h"

#include "platform/CodePages.h"

namespace paradox {

CharTables makeCharTables(int tableCodePage) {
    const platform::CodePage& ansi = platform::ansiCodec();
    const platform::CodePage* source =
        tableCodePage == 0 ? &platform::oemCodec() : platform::CodePage::byNumber(tableCodePage);
    CharTables t;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        t.binary[byte] = ansi.toUnicode(byte);
        // A page we cannot decode byte by byte (a multi-byte Far East page) keeps only ASCII.
        const char16_t ch = source ? source->toUnicode(byte) : (b < 0x80 ? char16_t(b) : u'?');
        const int inAnsi = ansi.fromUnicode(ch);
        t.text[byte] = inAnsi < 0 ? u'?' : ansi.toUnicode(static_cast<unsigned char>(inAnsi));
    }
    return t;
}

}  // namespace paradox
