/*
 * Prints QString as quoted UTF-8, QChar as a U+ hex code, and QByteArray as hex bytes separated by
 * spaces, so "AB" prints 41 42.
 */
#include "QtPrinters.h"

#include <ios>

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QChar& c, std::ostream* os) {
    *os << "U+" << std::hex << static_cast<unsigned>(c.unicode()) << std::dec;
}

void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << bytes.toHex(' ').toStdString();
}
