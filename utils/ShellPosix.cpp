#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include "utils/ShellHost.h"

namespace utils::shell::host {

void open(const QString& target) {
    // A program runs; everything else (documents, folders, addresses) goes to the desktop's
    // opener, which picks the registered application.
    const QFileInfo info(target);
    if (info.isFile() && info.isExecutable()) {
        QProcess::startDetached(target, {});
    } else {
        QProcess::startDetached(QStringLiteral("xdg-open"), {target});
    }
}

std::optional<QString> chooseFolder(const QString&) {
    // These shells offer no folder dialog to a program; one with windows installs its own.
    return std::nullopt;
}

}  // namespace utils::shell::host
