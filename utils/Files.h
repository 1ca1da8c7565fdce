#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace utils::files {

qint64 fileSize(const QString& file);
bool fileExists(const QString& file);
bool directoryExists(const QString& directory);
bool fileCopy(const QString& source, const QString& destination);
bool fileRename(const QString& source, const QString& destination);
bool fileDelete(const QString& file);
void createDirectory(const QString& directory);
void copyDirectory(const QString& source, const QString& dest);
void moveDirectory(const QString& source, const QString& dest);
void deleteDirectory(const QString& directory, bool recursive);

// System locations, with native separators.
QString appDir();
QString myDocumentsDir();
QString tempDir();

// Creates the folder and every missing parent; raises EInOutError naming it when that fails.
void makeFolder(const QString& path);

// True for a path that begins with a drive letter and a colon ("C:").
bool startsWithDrive(QStringView path);

}  // namespace utils::files
