/*
 * Derives a caption from an executable path: the file name is cut at its first dot and every
 * character after the first is lower-cased, so "DYXCONV.EXE" gives "Dyxconv".
 */
#include "ApplicationTitle.h"

#include <QFileInfo>

namespace app {

QString applicationTitle(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) {
        name.truncate(dot);
    }
    if (name.size() > 1) {
        name = name.left(1) + name.mid(1).toLower();
    }
    return name;
}

}  // namespace app
