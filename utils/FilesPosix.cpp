/*
 * Answers the host questions of the files topic from Qt's standard locations, turned to native
 * separators; names in paths are compared with case.
 */
#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include "utils/FilesHost.h"

namespace utils::files::host {

QString commonAppDataFolder() {
    // The first shared (not per-user) data location.
    const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // A list of fewer than two entries holds no shared location, so the empty text comes back.
    return dirs.size() > 1 ? QDir::toNativeSeparators(dirs.at(1)) : QString();
}

QString documentsFolder() {
    return QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

Qt::CaseSensitivity pathCase() {
    return Qt::CaseSensitive;
}

}  // namespace utils::files::host
