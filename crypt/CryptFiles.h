#pragma once

#include <QFile>
#include <QString>

// The facade's helpers. Not `crypt` after the folder: <unistd.h> declares a global function
// crypt(), and a namespace of that name does not compile beside it.
namespace dyxcrypt {

// File steps of the facade; each failure raises platform::EInOutError naming the file.
void openForReading(QFile& file);
// Creates the file or truncates it.
void createForWriting(QFile& file);
// Flushes and closes a file opened for writing.
void finishWriting(QFile& file);
void removeFile(const QString& name);
void renameFile(const QString& from, const QString& to);
// Both names exist and lead to the same file (links and other spellings included).
bool sameExistingFile(const QString& first, const QString& second);
// Raises when writing `target` would overwrite the source file itself.
void refuseSameFile(const QString& source, const QString& target);

}  // namespace dyxcrypt
