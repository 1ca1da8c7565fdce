#pragma once

#include <QFile>
#include <QString>

namespace cryptfacade {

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

}  // namespace cryptfacade
