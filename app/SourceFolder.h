#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace app {

// True for names matching "*.db", letters compared without regard to ASCII case.
bool matchesTablePattern(QStringView name);

// The folder text joined with an entry name, a separator inserted only when it lacks one.
QString joinPath(const QString& folder, const QString& name);

// Entries directly inside the folder in the file system's order: the files (anything that is not
// a folder) and the sub-folders.
QStringList listFiles(const QString& folder);
QStringList listFolders(const QString& folder);

// True when the folder holds FIRMY.DB; on a case-sensitive file system in any letter case.
bool companyTableExists(const QString& folder);

}  // namespace app
