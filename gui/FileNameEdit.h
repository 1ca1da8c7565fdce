#pragma once

#include "gui/ButtonEdit.h"

namespace gui {

// The target file edit: its button (a folder with a document) opens a save dialog for
// "*.dyxfit" files that adds the extension when none is typed and asks before overwriting.
class FileNameEdit : public ButtonEdit {
    Q_OBJECT

  public:
    explicit FileNameEdit(QWidget* parent);

  protected:
    void buttonClicked() override;
};

}  // namespace gui
