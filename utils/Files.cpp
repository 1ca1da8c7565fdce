/*
 * Wraps Qt file access with the folder rules this program needs. The file helpers answer with true
 * or false and never overwrite an existing target. The folder helpers check paths, refuse to copy
 * or move a folder into its own tree, and raise EInOutError on failure. Deletion clears read-only
 * marks first and removes a link rather than its target. Special folders come from the host layer.
 */
#include "Files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "utils/FilesHost.h"

using platform::EInOutError;

namespace utils::files {

namespace {

// An empty path, or one containing a NUL character, is rejected before any file system call.
void checkPath(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(u'\0'))) {
        throw EInOutError(QStringLiteral("Invalid path \"%1\"").arg(path));
    }
}

// canonicalFilePath is empty for a path that does not exist. Falling back to the cleaned absolute
// path lets a destination that is yet to be created still be compared.
QString canonical(const QString& path) {
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

bool isSameOrInside(const QString& inner, const QString& outer) {
    const Qt::CaseSensitivity cs = host::pathCase();
    const QString a = canonical(inner);
    const QString b = canonical(outer);
    // Adding the slash keeps "/data/a2" from counting as inside "/data/a". The endsWith check
    // avoids doubling the slash of a root such as "/". Case sensitivity follows the host.
    return a.compare(b, cs) == 0 || a.startsWith(b.endsWith(u'/') ? b : b + u'/', cs);
}

// Folder links are not followed, so a link loop cannot make a walk endless.
constexpr QDir::Filters kWalkFilter =
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

}  // namespace

qint64 fileSize(const QString& file) {
    QFile f(file);
    // A file that cannot be opened counts as size 0, so a missing file and an empty one look the
    // same.
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return f.size();
}

bool fileExists(const QString& file) {
    return !file.isEmpty() && QFileInfo(file).isFile();
}

bool directoryExists(const QString& directory) {
    return !directory.isEmpty() && QFileInfo(directory).isDir();
}

bool fileCopy(const QString& source, const QString& destination) {
    // A source that is missing, an empty destination or an existing destination gives false before
    // anything is copied.
    if (!fileExists(source) || destination.isEmpty() || QFileInfo::exists(destination)) {
        return false;
    }
    return QFile::copy(source, destination);
}

bool fileRename(const QString& source, const QString& destination) {
    if (!fileExists(source) || destination.isEmpty() || QFileInfo::exists(destination)) {
        return false;
    }
    return QFile::rename(source, destination);
}

// A file that is already gone counts as deleted. A platform exception from the delete becomes
// false instead of propagating.
bool fileDelete(const QString& file) {
    if (!fileExists(file)) {
        return true;
    }
    try {
        platform::deleteFile(file);
    } catch (const platform::Exception&) {
        return false;
    }
    return true;
}

void createDirectory(const QString& directory) {
    // The trailing separator is removed before the checks.
    const QString path = platform::withoutTrailingSeparator(directory);
    checkPath(path);
    if (!directoryExists(path)) {
        QDir().mkpath(path);
    }
}

// A missing source is ignored without an error. A bad destination, a destination inside the
// source, or a failed copy raises EInOutError.
void copyDirectory(const QString& source, const QString& dest) {
    const QString from = platform::withoutTrailingSeparator(source);
    if (!directoryExists(from)) {
        return;
    }
    checkPath(dest);
    // A copy into the source's own tree would walk its own output.
    if (isSameOrInside(dest, from)) {
        throw EInOutError(
            QStringLiteral("Cannot copy folder \"%1\" into itself (\"%2\")").arg(from, dest));
    }
    makeFolder(dest);
    const QDir sourceDir(from);
    const QDir destDir(dest);
    // The walk includes hidden and system entries, skips "." and "..", and descends through every
    // subfolder.
    QDirIterator it(from, kWalkFilter, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        const QFileInfo info = it.fileInfo();
        // Maps each entry to the same relative place under dest. For example, "/a/x/y.txt" copied
        // from "/a" to "/b" becomes "/b/x/y.txt".
        const QString to = destDir.filePath(sourceDir.relativeFilePath(entry));
        if (info.isDir()) {
            makeFolder(to);
            continue;
        }
        // QFile::copy will not overwrite, so an existing target is removed first. isSymLink also
        // catches a link whose target is gone, which exists() reports as missing.
        if (QFileInfo(to).isSymLink() || QFileInfo::exists(to)) {
            platform::deleteFile(to);
        }
        QFile file(entry);
        if (!file.copy(to)) {
            throw EInOutError(QStringLiteral("Cannot copy \"%1\" to \"%2\": %3")
                                  .arg(entry, to, file.errorString()));
        }
    }
}

// The destination must not exist yet and must not lie inside the source; either case raises
// EInOutError.
void moveDirectory(const QString& source, const QString& dest) {
    const QString from = platform::withoutTrailingSeparator(source);
    if (!directoryExists(from)) {
        return;
    }
    checkPath(dest);
    if (directoryExists(dest)) {
        throw EInOutError(
            QStringLiteral("Cannot move folder \"%1\": \"%2\" already exists").arg(from, dest));
    }
    if (isSameOrInside(dest, from)) {
        throw EInOutError(
            QStringLiteral("Cannot move folder \"%1\" into itself (\"%2\")").arg(from, dest));
    }
    // Only the parent of the destination is created, so the rename itself creates the destination
    // folder.
    makeFolder(QFileInfo(dest).absolutePath());
    // A rename never crosses volumes, which is the refusal of a move to another drive.
    if (!QDir().rename(from, dest)) {
        throw EInOutError(QStringLiteral("Cannot move folder \"%1\" to \"%2\"").arg(from, dest));
    }
}

// A missing folder is ignored. Without recursive, only the folder itself is removed, which leaves
// a folder that still has contents in place.
void deleteDirectory(const QString& directory, bool recursive) {
    const QString path = platform::withoutTrailingSeparator(directory);
    if (!directoryExists(path)) {
        return;
    }
    if (!recursive) {
        platform::clearReadOnly(path);
        QDir().rmdir(path);
        return;
    }
    if (QFileInfo(path).isSymLink()) {
        // Deleting a link's tree would delete what it points to; the link itself goes.
        if (!QFile::remove(path)) {
            throw EInOutError(QStringLiteral("Cannot delete folder \"%1\"").arg(path));
        }
        return;
    }
    // Read-only marks are cleared on the folder and on every entry beneath it, so none of them
    // stop removeRecursively.
    platform::clearReadOnly(path);
    QDirIterator it(path, kWalkFilter, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        platform::clearReadOnly(it.next());
    }
    if (!QDir(path).removeRecursively()) {
        throw EInOutError(QStringLiteral("Cannot delete folder \"%1\"").arg(path));
    }
}

// Raises when the host reports no common app-data folder, so callers never receive an empty path.
QString appDir() {
    QString dir = host::commonAppDataFolder();
    if (dir.isEmpty()) {
        throw platform::Exception(QStringLiteral("Could not determine Common AppData path"));
    }
    return dir;
}

QString myDocumentsDir() {
    QString dir = host::documentsFolder();
    if (dir.isEmpty()) {
        throw platform::Exception(QStringLiteral("Could not determine My Documents path"));
    }
    return dir;
}

QString tempDir() {
    // Uses native separators and ensures one trailing separator, so "/tmp" gives "/tmp/". An empty
    // temp path comes back empty.
    QString dir = QDir::toNativeSeparators(QDir::tempPath());
    if (dir.isEmpty()) {
        return {};
    }
    if (!dir.endsWith(QDir::separator())) {
        dir += QDir::separator();
    }
    return dir;
}

// mkpath creates any missing parents and also succeeds when the folder already exists; only a real
// failure raises.
void makeFolder(const QString& path) {
    if (!QDir().mkpath(path)) {
        throw EInOutError(QStringLiteral("Cannot create folder \"%1\"").arg(path));
    }
}

// True only for an ASCII letter followed by a colon: "C:\x" gives true, while "1:" and a non-ASCII
// letter give false.
bool startsWithDrive(QStringView path) {
    return path.size() >= 2 && path[1] == u':' && path[0].unicode() < 0x80 && path[0].isLetter();
}

}  // namespace utils::files
