#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <ostream>

// Readable failure messages for Qt's texts and bytes. They sit beside the Qt types in the global
// namespace, where gtest looks for them.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QChar& c, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);
