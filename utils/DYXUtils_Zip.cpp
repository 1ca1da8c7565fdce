/*
 * Forwards zipping a folder, with its progress event and context object, and unzipping into a path
 * to utils::zip.
 */
#include "DYXUtils.h"
#include "utils/Zip.h"

void TDYXUtils::ZIPFolder(const QString& aFile, const QString& aPath, bool lInFolder,
                          const TDYXZipProgressEvent& lEvent, QObject* lObject) {
    utils::zip::zipFolder(aFile, aPath, lInFolder, lEvent, lObject);
}

void TDYXUtils::UnzipFile(const QString& aFile, const QString& aPath) {
    utils::zip::unzipFile(aFile, aPath);
}
