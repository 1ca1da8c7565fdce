#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "SharedData.h"
#include "support/TestFiles.h"

// A source folder as the converter meets it, made at test time from the shared Paradox samples:
// FIRMY.DB at the top, tables in nested sub-folders, a folder whose name looks like a table,
// and foreign files that only look like tables or nearly so.
namespace sample_tree {

struct Copy {
    const char* sample;  // under paradox/samples/
    const char* target;  // relative to the tree's root
};

inline constexpr Copy kTables[] = {
    {"paradoxdriver/joins/A.db", "FIRMY.DB"},
    {"paradoxdriver/joins/B.db", "a/B.db"},
    {"paradoxdriver/joins/C.DB", "a/b/C.DB"},
    {"paradoxdriver/fields/logical.db", "c/logical.db"},
    {"Rparadox/empty.db", "c/empty.db"},
    {"Rparadox/empty.mb", "c/empty.mb"},
    {"paradoxdriver/fields/timestamp.db", "d.db/timestamp.db"},
};

// Tables that give a document, by path relative to the root.
inline QStringList exportedTables() {
    return {QStringLiteral("FIRMY.DB"),   QStringLiteral("a/B.db"),
            QStringLiteral("a/b/C.DB"),   QStringLiteral("c/logical.db"),
            QStringLiteral("c/empty.db"), QStringLiteral("d.db/timestamp.db")};
}

inline bool sharedSamplesPresent() {
    for (const Copy& c : kTables) {
        if (!QFileInfo::exists(
                sharedPath(QStringLiteral("paradox/samples/") + QString::fromUtf8(c.sample)))) {
            return false;
        }
    }
    return true;
}

// Fills root (an existing folder) with the tree.
inline void build(const QString& root) {
    const QDir dir(root);
    for (const Copy& c : kTables) {
        support::copyFile(
            sharedPath(QStringLiteral("paradox/samples/") + QString::fromUtf8(c.sample)),
            dir.filePath(QString::fromUtf8(c.target)));
    }
    QByteArray junk;
    for (int i = 0; i < 3000; ++i) {
        junk.append(static_cast<char>((i * 37 + 11) & 0xff));
    }
    support::writeFile(dir.filePath(QStringLiteral("a/Thumbs.db")), junk);
    support::writeFile(dir.filePath(QStringLiteral("notes.dbf")), junk);
    support::writeFile(dir.filePath(QStringLiteral("c/copy.db.bak")), junk);
}

}  // namespace sample_tree
