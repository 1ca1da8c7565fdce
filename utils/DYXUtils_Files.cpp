#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "DYXUtils.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shlobj.h>
// The API's macro would rename the member defined below.
#undef CreateDirectory

#include "platform/CodePages.h"
#endif

using platform::EInOutError;

namespace {

void checkPath(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(u'\0'))) {
        throw EInOutError(QStringLiteral("Invalid path \"%1\"").arg(path));
    }
}

QString canonical(const QString& path) {
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

bool isSameOrInside(const QString& inner, const QString& outer) {
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    const QString a = canonical(inner);
    const QString b = canonical(outer);
    return a.compare(b, cs) == 0 || a.startsWith(b.endsWith(u'/') ? b : b + u'/', cs);
}

void makePath(const QString& path) {
    if (!QDir().mkpath(path)) {
        throw EInOutError(QStringLiteral("Cannot create folder \"%1\"").arg(path));
    }
}

// Folder links are not followed, so a link loop cannot make a walk endless.
constexpr QDir::Filters kWalkFilter =
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

#ifdef Q_OS_WIN
QString shellFolder(int csidl) {
    char buffer[MAX_PATH + 1] = {};
    if (SHGetFolderPathA(nullptr, csidl, nullptr, 0, buffer) != S_OK) {
        return {};
    }
    return platform::ansiCodec().decode(QByteArrayView(buffer, qstrlen(buffer)));
}
#endif

}  // namespace

qint64 TDYXUtils::FileSize(const QString& aFile) {
    QFile file(aFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return file.size();
}

bool TDYXUtils::FileExists(const QString& aFile) {
    return !aFile.isEmpty() && QFileInfo(aFile).isFile();
}

bool TDYXUtils::DirectoryExists(const QString& aDirectory) {
    return !aDirectory.isEmpty() && QFileInfo(aDirectory).isDir();
}

bool TDYXUtils::FileCopy(const QString& aSource, const QString& aDestination) {
    if (!FileExists(aSource) || aDestination.isEmpty() || QFileInfo::exists(aDestination)) {
        return false;
    }
    return QFile::copy(aSource, aDestination);
}

bool TDYXUtils::FileRename(const QString& aSource, const QString& aDestination) {
    if (!FileExists(aSource) || aDestination.isEmpty() || QFileInfo::exists(aDestination)) {
        return false;
    }
    return QFile::rename(aSource, aDestination);
}

bool TDYXUtils::FileDelete(const QString& aFile) {
    if (!FileExists(aFile)) {
        return true;
    }
    try {
        platform::deleteFile(aFile);
    } catch (const platform::Exception&) {
        return false;
    }
    return true;
}

void TDYXUtils::CreateDirectory(const QString& aDirectory) {
    const QString path = platform::withoutTrailingSeparator(aDirectory);
    checkPath(path);
    if (!DirectoryExists(path)) {
        QDir().mkpath(path);
    }
}

void TDYXUtils::CopyDirectory(const QString& aSource, const QString& aDest) {
    const QString source = platform::withoutTrailingSeparator(aSource);
    if (!DirectoryExists(source)) {
        return;
    }
    checkPath(aDest);
    // A copy into the source's own tree would walk its own output.
    if (isSameOrInside(aDest, source)) {
        throw EInOutError(
            QStringLiteral("Cannot copy folder \"%1\" into itself (\"%2\")").arg(source, aDest));
    }
    makePath(aDest);
    const QDir sourceDir(source);
    const QDir destDir(aDest);
    QDirIterator it(source, kWalkFilter, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QFileInfo info = it.fileInfo();
        const QString to = destDir.filePath(sourceDir.relativeFilePath(from));
        if (info.isDir()) {
            makePath(to);
            continue;
        }
        if (QFileInfo(to).isSymLink() || QFileInfo::exists(to)) {
            platform::deleteFile(to);
        }
        QFile file(from);
        if (!file.copy(to)) {
            throw EInOutError(QStringLiteral("Cannot copy \"%1\" to \"%2\": %3")
                                  .arg(from, to, file.errorString()));
        }
    }
}

void TDYXUtils::MoveDirectory(const QString& aSource, const QString& aDest) {
    const QString source = platform::withoutTrailingSeparator(aSource);
    if (!DirectoryExists(source)) {
        return;
    }
    checkPath(aDest);
    if (DirectoryExists(aDest)) {
        throw EInOutError(
            QStringLiteral("Cannot move folder \"%1\": \"%2\" already exists").arg(source, aDest));
    }
    if (isSameOrInside(aDest, source)) {
        throw EInOutError(
            QStringLiteral("Cannot move folder \"%1\" into itself (\"%2\")").arg(source, aDest));
    }
    const QString parent = QFileInfo(aDest).absolutePath();
    makePath(parent);
    // A rename never crosses volumes, which is the refusal of a move to another drive.
    if (!QDir().rename(source, aDest)) {
        throw EInOutError(QStringLiteral("Cannot move folder \"%1\" to \"%2\"").arg(source, aDest));
    }
}

void TDYXUtils::DeleteDirectory(const QString& aDirectory, bool lRecursive) {
    const QString path = platform::withoutTrailingSeparator(aDirectory);
    if (!DirectoryExists(path)) {
        return;
    }
    if (!lRecursive) {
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
    platform::clearReadOnly(path);
    QDirIterator it(path, kWalkFilter, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        platform::clearReadOnly(it.next());
    }
    if (!QDir(path).removeRecursively()) {
        throw EInOutError(QStringLiteral("Cannot delete folder \"%1\"").arg(path));
    }
}

QString TDYXUtils::GetAppDir() {
#ifdef Q_OS_WIN
    QString dir = shellFolder(CSIDL_COMMON_APPDATA);
#else
    // The first shared (not per-user) data location.
    const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    QString dir = dirs.size() > 1 ? QDir::toNativeSeparators(dirs.at(1)) : QString();
#endif
    if (dir.isEmpty()) {
        throw platform::Exception(QStringLiteral("Could not determine Common AppData path"));
    }
    return dir;
}

QString TDYXUtils::GetMyDocumentsDir() {
#ifdef Q_OS_WIN
    QString dir = shellFolder(CSIDL_PERSONAL);
#else
    QString dir = QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
#endif
    if (dir.isEmpty()) {
        throw platform::Exception(QStringLiteral("Could not determine My Documents path"));
    }
    return dir;
}

QString TDYXUtils::GetTempDir() {
    QString dir = QDir::toNativeSeparators(QDir::tempPath());
    if (dir.isEmpty()) {
        return {};
    }
    if (!dir.endsWith(QDir::separator())) {
        dir += QDir::separator();
    }
    return dir;
}

int TDYXUtils::ReadIntFromReg(const platform::TRegistry& Reg, const QString& Name, int Def) {
    return Reg.ValueExists(Name) ? Reg.ReadInteger(Name) : Def;
}

bool TDYXUtils::ReadBoolFromReg(const platform::TRegistry& Reg, const QString& Name, bool Def) {
    return Reg.ValueExists(Name) ? Reg.ReadBool(Name) : Def;
}

QString TDYXUtils::ReadStringFromReg(const platform::TRegistry& Reg, const QString& Name,
                                     const QString& Def) {
    return Reg.ValueExists(Name) ? Reg.ReadString(Name) : Def;
}
