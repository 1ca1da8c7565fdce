#include <QFileInfo>

#include "app/Converter.h"
#include "app/SourceFolder.h"

namespace app {

void Converter::ScanTables(const QString& Path, platform::TStringList& tables,
                           std::set<QString>& ancestors) {
    // A link back to a folder above this one would make the depth-first walk endless; any other
    // folder reached through a link is listed under its own path like a real one.
    const QString canonical = QFileInfo(Path).canonicalFilePath();
    if (!canonical.isEmpty() && !ancestors.insert(canonical).second) {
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
        ScanTables(folder, tables, ancestors);
    }
    if (!canonical.isEmpty()) {
        ancestors.erase(canonical);
    }
}

}  // namespace app
