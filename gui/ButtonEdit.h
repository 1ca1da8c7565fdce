#pragma once

#include <QIcon>
#include <QLineEdit>

class QToolButton;

namespace gui {

// A line edit with a dialog button inside its right edge: 18 pixels wide, a 16 x 16 glyph, a
// raised button that is not in the tab order and is disabled with the edit.
class ButtonEdit : public QLineEdit {
    Q_OBJECT

  public:
    ButtonEdit(const QIcon& glyph, QWidget* parent);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // The button was clicked: show the dialog.
    virtual void buttonClicked() = 0;

  private:
    QToolButton* button_;
};

}  // namespace gui
