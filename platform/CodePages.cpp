/*
 * Maps bytes to and from UTF-16 for the single-byte pages listed in kCodePageTables, and picks the
 * system's ANSI and OEM pages. allPages builds one CodePage per table on first use, and byNumber
 * searches that vector linearly and returns pointers into it. Each CodePage fills a 64K-entry
 * reverse table when it is constructed. The system page numbers are read once, lazily;
 * setSystemCodePages overwrites them for every later call. ansiCodec and oemCodec fall back to
 * 1252 and 437 when the chosen number has no table.
 */
#include "CodePages.h"

#include <QLocale>
#include <mutex>
#include <vector>

#include "CodePageTables.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

namespace {

struct SystemPages {
    int ansi;
    int oem;
};

// Off Windows the locale's language picks the pair, for example Russian gives 1251/866. Any
// language not listed gets 1252/437.
SystemPages pagesForLocale() {
#ifdef Q_OS_WIN
    return {static_cast<int>(GetACP()), static_cast<int>(GetOEMCP())};
#else
    switch (QLocale::system().language()) {
        case QLocale::Polish:
        case QLocale::Czech:
        case QLocale::Slovak:
        case QLocale::Hungarian:
        case QLocale::Croatian:
        case QLocale::Slovenian:
        case QLocale::Romanian:
            return {1250, 852};
        case QLocale::Russian:
        case QLocale::Ukrainian:
        case QLocale::Bulgarian:
        case QLocale::Belarusian:
            return {1251, 866};
        case QLocale::Greek:
            return {1253, 737};
        case QLocale::Turkish:
            return {1254, 857};
        default:
            return {1252, 437};
    }
#endif
}

SystemPages& systemPages() {
    // Filled on the first call only. setSystemCodePages assigns into this same object, so its
    // values replace the locale's values for all later reads.
    static SystemPages pages = pagesForLocale();
    return pages;
}

const std::vector<CodePage>& allPages() {
    static const std::vector<CodePage> pages = [] {
        std::vector<CodePage> v;
        // The vector is never changed after this lambda returns, so the pointers that byNumber
        // hands out stay valid for the rest of the program.
        v.reserve(detail::kCodePageTableCount);
        for (std::size_t i = 0; i < detail::kCodePageTableCount; ++i) {
            v.emplace_back(detail::kCodePageTables[i].codePage,
                           detail::kCodePageTables[i].toUnicode);
        }
        return v;
    }();
    return pages;
}

}  // namespace

CodePage::CodePage(int number, const char16_t* table)
    : number_(number),
      table_(table),
      reverse_(std::make_unique<std::array<std::int16_t, 65536>>()) {
    // -1 marks every UTF-16 unit that no byte maps to. Walking from 255 down lets the lowest byte
    // win when two bytes share a unit: if bytes 3 and 200 both hold the same unit, 200 is written
    // first and 3 then overwrites it.
    reverse_->fill(-1);
    for (int b = 255; b >= 0; --b) {
        (*reverse_)[table_[b]] = static_cast<std::int16_t>(b);
    }
}

const CodePage* CodePage::byNumber(int codePage) {
    for (const CodePage& p : allPages()) {
        if (p.number() == codePage) {
            return &p;
        }
    }
    return nullptr;
}

QString CodePage::decode(QByteArrayView bytes) const {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The cast to unsigned char keeps bytes from 0x80 upward from indexing the table with a
        // negative value.
        dst[i] = QChar(table_[static_cast<unsigned char>(bytes[i])]);
    }
    return out;
}

int CodePage::fromUnicode(char16_t ch) const {
    // A char16_t is always 0..65535, so this lookup stays inside the 65536-entry array.
    return (*reverse_)[ch];
}

QByteArray CodePage::encode(QStringView text) const {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = fromUnicode(text[i].unicode());
        out[i] = b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

int ansiCodePage() {
    return systemPages().ansi;
}

int oemCodePage() {
    return systemPages().oem;
}

const CodePage& ansiCodec() {
    const CodePage* p = CodePage::byNumber(ansiCodePage());
    // This fallback relies on 1252 being among the tables; the same holds for 437 in oemCodec.
    return p ? *p : *CodePage::byNumber(1252);
}

const CodePage& oemCodec() {
    const CodePage* p = CodePage::byNumber(oemCodePage());
    return p ? *p : *CodePage::byNumber(437);
}

void setSystemCodePages(int ansi, int oem) {
    systemPages() = {ansi, oem};
}

}  // namespace platform
