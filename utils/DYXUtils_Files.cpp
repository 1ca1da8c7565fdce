/*
 * Forwards TDYXUtils's file and folder helpers unchanged to utils::files. The boolean file
 * operations report failure by returning false. The folder operations and the document and
 * app-data lookups report failure by raising exceptions.
 */
#include "DYXUtils.h"
#include "utils/Files.h"

// Gives 0 when the file cannot be opened for reading, so a missing file and an empty one look the
// same.
qint64 TDYXUtils::FileSize(const QString& aFile) {
    return utils::files::fileSize(aFile);
}

bool TDYXUtils::FileExists(const QString& aFile) {
    return utils::files::fileExists(aFile);
}

bool TDYXUtils::DirectoryExists(const QString& aDirectory) {
    return utils::files::directoryExists(aDirectory);
}

// Returns false without copying when the destination already exists.
bool TDYXUtils::FileCopy(const QString& aSource, const QString& aDestination) {
    return utils::files::fileCopy(aSource, aDestination);
}

bool TDYXUtils::FileRename(const QString& aSource, const QString& aDestination) {
    return utils::files::fileRename(aSource, aDestination);
}

// Returns true when there is no such file to delete.
bool TDYXUtils::FileDelete(const QString& aFile) {
    return utils::files::fileDelete(aFile);
}

void TDYXUtils::CreateDirectory(const QString& aDirectory) {
    utils::files::createDirectory(aDirectory);
}

void TDYXUtils::CopyDirectory(const QString& aSource, const QString& aDest) {
    utils::files::copyDirectory(aSource, aDest);
}

void TDYXUtils::MoveDirectory(const QString& aSource, const QString& aDest) {
    utils::files::moveDirectory(aSource, aDest);
}

void TDYXUtils::DeleteDirectory(const QString& aDirectory, bool lRecursive) {
    utils::files::deleteDirectory(aDirectory, lRecursive);
}

QString TDYXUtils::GetAppDir() {
    return utils::files::appDir();
}

QString TDYXUtils::GetMyDocumentsDir() {
    return utils::files::myDocumentsDir();
}

QString TDYXUtils::GetTempDir() {
    return utils::files::tempDir();
}
