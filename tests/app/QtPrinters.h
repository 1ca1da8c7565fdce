/*
 * Gives gtest readable failure output: a QString in quotes, a QChar as U+ and its hexadecimal
 * code, a QByteArray as space-separated hex bytes, and a RunState by its name.
 */
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <ostream>

#include "app/RunState.h"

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
// A value outside the three named states falls past the switch and prints as RunState(n).
inline void PrintTo(app::RunState state, std::ostream* os) {
    switch (state) {
        case app::RunState::Idle:
            *os << "Idle";
            return;
        case app::RunState::Running:
            *os << "Running";
            return;
        case app::RunState::StopRequested:
            *os << "StopRequested";
            return;
    }
    *os << "RunState(" << static_cast<int>(state) << ')';
}
