/*
 * Fills the edit with the folder picked in a dialog that starts at the current text.
 */
#include "DirectoryEdit.h"

#include "gui/FolderDialog.h"
#include "gui/Glyphs.h"

namespace gui {

DirectoryEdit::DirectoryEdit(QWidget* parent) : ButtonEdit(folderGlyph(), parent) {}

void DirectoryEdit::buttonClicked() {
    // A cancelled dialog leaves the text as it was.
    if (const std::optional<QString> folder = chooseFolder(this, tr("Select Directory"), text())) {
        setText(*folder);
    }
}

}  // namespace gui
