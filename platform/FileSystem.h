#pragma once

#include <QString>

namespace platform {

// The text without its last character when that is a slash or a backslash (one only).
QString withoutTrailingSeparator(const QString& path);

// The stand-in for the read-only attribute: the owner may not write the file.
bool isReadOnly(const QString& path);
// Gives the owner write access again (folders also get it, so their entries can be removed).
void clearReadOnly(const QString& path);

// Deletes one file as the runtime's delete does: raises EInOutError naming the file when it is
// missing, read-only or cannot be removed.
void deleteFile(const QString& path);

}  // namespace platform
