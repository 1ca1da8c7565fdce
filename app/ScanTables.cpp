#include <QFileInfo>

#include "app/Converter.h"
#include "app/SourceFolder.h"

namespace app {

void Converter::ScanTables(const QString& Path, platform::TStringList& tables,
                           std::set<QString>& visited) {
    // A folder reached twice through links would make the depth-first walk endless.
    const QString canonical = QFileInfo(Path).canonicalFilePath();
    if (!canonical.isEmpty() && !visited.insert(canonical).second) {
        return;
    }

    view_.processMessages();
    QStringList files;
    for (const QString& name : listFiles(Path)) {
        if (matchesTablePattern(name)) {
            files.append(joinPath(Path, name));
        }
    }
    view_.processMessages();
    for (const QString& file : files) {
        if (tables.indexOf(file) < 0) {
            tables.add(file);
        }
    }
    view_.processMessages();
    QStringList folders;
    for (const QString& name : listFolders(Path)) {
        folders.append(joinPath(Path, name));
    }
    view_.processMessages();
    for (const QString& folder : folders) {
        ScanTables(folder, tables, visited);
    }
}

}  // namespace app
