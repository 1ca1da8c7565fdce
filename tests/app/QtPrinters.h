#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <ostream>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QChar& c, std::ostream* os) {
    *os << "U+" << std::hex << static_cast<unsigned>(c.unicode());
}
inline void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << b.toHex(' ').toStdString();
}
