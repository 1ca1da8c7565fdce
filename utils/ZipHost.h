#pragma once

#include <QString>
#include <QtGlobal>

// What the archive takes from the host system; ZipHostPosix.cpp or ZipHostWin.cpp answers.
namespace utils::zip::host {

struct EntryAttributes {
    quint32 external = 0;
    quint32 versionMadeBy = 0;  // host system in the high byte, ZIP version in the low
};

// The file's attributes as the host keeps them: DOS attributes on Windows, the mode bits and a
// DOS read-only bit elsewhere. zip64 raises the version to the one that reads ZIP64 entries.
EntryAttributes entryAttributes(const QString& path, bool zip64);

// The last component of a folder path without a trailing separator.
QString ownFolderName(const QString& path);

// Why the host cannot take the entry name as a relative path inside the target folder, or nullptr
// when it can. The checks every host shares are the reader's own.
const char* entryNameRefusal(const QString& name);

}  // namespace utils::zip::host
