/*
 * Wraps Qt's folder dialog and registers it as the shell helpers' folder chooser.
 */
#include "FolderDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "utils/Shell.h"

namespace gui {

std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& start) {
    const QString folder = QFileDialog::getExistingDirectory(parent, title, start);
    // Qt returns an empty path on cancel, which becomes no value here.
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(folder);
}

void installFolderDialog() {
    utils::shell::setFolderChooser([](const QString& title) -> std::optional<QString> {
        // The callback may run where the application is not a QApplication; no dialog is shown
        // then and the choice counts as cancelled.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
            return std::nullopt;
        }
        return chooseFolder(nullptr, title, {});
    });
}

}  // namespace gui
