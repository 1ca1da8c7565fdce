/*
 * Lets the button pick a save target for .dyxfit files and puts the chosen path, with native
 * separators, into the edit.
 */
#include "FileNameEdit.h"

#include <QDir>
#include <QFileDialog>

#include "gui/Glyphs.h"

namespace gui {

FileNameEdit::FileNameEdit(QWidget* parent) : ButtonEdit(folderDocumentGlyph(), parent) {}

void FileNameEdit::buttonClicked() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr("Pliki DYXFIT") + QStringLiteral(" (*.dyxfit)"));
    dialog.setDefaultSuffix(QStringLiteral("dyxfit"));
    // An empty edit leaves the dialog at its own start; otherwise the typed name is preselected.
    if (!text().isEmpty()) {
        dialog.selectFile(text());
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
    }
}

}  // namespace gui
