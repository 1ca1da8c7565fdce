#include "SourceFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace app {

namespace {

char16_t asciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c;
}

bool asciiEqualsIgnoreCase(QStringView a, QStringView b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i].unicode()) != asciiLower(b[i].unicode())) {
            return false;
        }
    }
    return true;
}

QStringList listEntries(const QString& folder, bool folders) {
    QStringList names;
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

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32) {
        ++begin;
    }
    while (end > begin && text[end - 1].unicode() <= 32) {
        --end;
    }
    return text.mid(begin, end - begin);
}

bool matchesTablePattern(QStringView name) {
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
