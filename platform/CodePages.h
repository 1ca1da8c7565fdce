#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>

namespace platform {

// A single-byte code page: every byte maps to one UTF-16 code unit.
class CodePage {
  public:
    // The page of that number, or null when it is not a single-byte page we know.
    static const CodePage* byNumber(int codePage);

    int number() const { return number_; }
    char16_t toUnicode(unsigned char byte) const { return table_[byte]; }
    QString decode(QByteArrayView bytes) const;
    // Characters the page cannot hold become '?'.
    QByteArray encode(QStringView text) const;
    // The byte for a character, or -1 when the page cannot hold it.
    int fromUnicode(char16_t ch) const;

    CodePage(int number, const char16_t* table);

  private:
    int number_;
    const char16_t* table_;
    std::unique_ptr<std::array<std::int16_t, 65536>> reverse_;
};

// The system's ANSI and OEM code pages (Windows asks the system; elsewhere the locale's language).
int ansiCodePage();
int oemCodePage();
const CodePage& ansiCodec();
const CodePage& oemCodec();

// For tests and for machines whose locale says nothing useful.
void setSystemCodePages(int ansi, int oem);

}  // namespace platform
