#pragma once

#include <QString>
#include <memory>

#include "platform/StringList.h"

namespace utils::textfiles {

// Writes the text sealed with Blowfish under the password, or as UTF-8 with a byte-order mark and
// CR LF line ends when the password is empty. Returns the file name.
QString saveTextToUtf8File(const QString& content, const QString& fileName,
                           const QString& password);

// Replaces the list's lines with the file's, read as UTF-8 or as the ANSI code page; a missing
// file leaves the list as it is. The name may be a file URL.
platform::TStringList& loadLinesFromFile(const QString& name, platform::TStringList& lines);
std::unique_ptr<platform::TStringList> loadLinesFromFile(const QString& name);
QString loadTextFromFile(const QString& name);

// True when the file's byte pairs look at least as much like UTF-8 as like single-byte text.
bool fileMayBeUtf8(const QString& fileName);

// The path a file name or file URL names: "file:///" goes where a drive letter follows it,
// elsewhere only "file://", so the next slash stays as the root. Nothing else is decoded.
QString pathOfFileName(const QString& name);

}  // namespace utils::textfiles
