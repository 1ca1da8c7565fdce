#pragma once

#include "gui/ButtonEdit.h"

namespace gui {

// The folder edit: its button (a folder glyph) opens a folder dialog titled "Select Directory"
// at the folder typed so far.
class DirectoryEdit : public ButtonEdit {
    Q_OBJECT

  public:
    explicit DirectoryEdit(QWidget* parent);

  protected:
    void buttonClicked() override;
};

}  // namespace gui
