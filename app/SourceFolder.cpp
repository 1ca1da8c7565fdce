/*
 * Reads the source tree for the scan. It lists the entries directly inside a folder, split into
 * folders and everything else, matches table names without regard to letter case, and joins paths
 * without doubling the separator.
 */
#include "SourceFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "utils/Strings.h"

namespace app {

using utils::strings::asciiEqualsIgnoreCase;

namespace {

QStringList listEntries(const QString& folder, bool folders) {
    QStringList names;
    // Hidden and system entries are listed too; an entry counts as a folder when QFileInfo::isDir
    // holds for it.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isDir() == folders) {
            names.append(it.fileName());
        }
    }
    return names;
}

}  // namespace

bool matchesTablePattern(QStringView name) {
    // ".db" itself matches, and so does "x.Db".
    return name.size() >= 3 && asciiEqualsIgnoreCase(name.right(3), u".db");
}

QString joinPath(const QString& folder, const QString& name) {
    const QChar sep = QDir::separator();
    return folder.endsWith(sep) ? folder + name : folder + sep + name;
}

QStringList listFiles(const QString& folder) {
    return listEntries(folder, false);
}

QStringList listFolders(const QString& folder) {
    return listEntries(folder, true);
}

bool companyTableExists(const QString& folder) {
    const QString exact = QStringLiteral("FIRMY.DB");
    // The exact name is tried first, which needs the folder text to end with a separator, as
    // btnStartClick ensures. The listing is only read when that check fails.
    if (QFileInfo(folder + exact).isFile()) {
        return true;
    }
    const QStringList files = listFiles(folder);
    for (const QString& name : files) {
        if (asciiEqualsIgnoreCase(name, exact) && QFileInfo(joinPath(folder, name)).isFile()) {
            return true;
        }
    }
    return false;
}

}  // namespace app
