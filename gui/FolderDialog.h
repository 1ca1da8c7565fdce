#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace gui {

// Qt's folder dialog opened at start: the chosen folder with native separators, or nothing when
// it was cancelled.
std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& start);

// Makes that dialog, owned by no window and opened nowhere in particular, the shell helpers'
// folder dialog (TDYXUtils::SelectDirectory) on hosts whose shell has none. Without a widget
// application there is no dialog and the choice is cancelled.
void installFolderDialog();

}  // namespace gui
