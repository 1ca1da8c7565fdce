/*
 * File helpers that treat the owner's write permission as the read-only flag. deleteFile checks
 * existence and that flag before removing the file, so each failure raises an EInOutError with its
 * own message.
 */
#include "FileSystem.h"

#include <QFile>
#include <QFileInfo>

#include "Exception.h"

namespace platform {

QString withoutTrailingSeparator(const QString& path) {
    // Strips only one separator: "a//" becomes "a/".
    if (!path.isEmpty() && (path.endsWith(u'/') || path.endsWith(u'\\'))) {
        return path.left(path.size() - 1);
    }
    return path;
}

bool isReadOnly(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

void clearReadOnly(const QString& path) {
    const QFileInfo info(path);
    // Missing paths and symbolic links are left unchanged.
    if (!info.exists() || info.isSymLink()) {
        return;
    }
    QFileDevice::Permissions p =
        info.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner;
    if (info.isDir()) {
        // Directories also get owner execute so the entries inside can be reached.
        p |= QFileDevice::ExeOwner;
    }
    QFile::setPermissions(path, p);
}

void deleteFile(const QString& path) {
    // QFileInfo::exists is false for a link whose target is gone. The isSymLink test lets such a
    // link through to be removed.
    if (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path)) {
        throw EInOutError(
            QStringLiteral("Cannot delete file \"%1\": the file was not found").arg(path));
    }
    if (isReadOnly(path)) {
        throw EInOutError(QStringLiteral("Cannot delete file \"%1\": access denied").arg(path));
    }
    QFile file(path);
    if (!file.remove()) {
        throw EInOutError(
            QStringLiteral("Cannot delete file \"%1\": %2").arg(path, file.errorString()));
    }
}

}  // namespace platform
