/*
 * Places a fixed-width tool button over the right edge of the line edit and forwards its clicks to
 * the subclass's buttonClicked.
 */
#include "ButtonEdit.h"

#include <QStyle>
#include <QToolButton>

namespace gui {

namespace {

constexpr int kButtonWidth = 18;

}  // namespace

ButtonEdit::ButtonEdit(const QIcon& glyph, QWidget* parent)
    : QLineEdit(parent), button_(new QToolButton(this)) {
    button_->setIcon(glyph);
    button_->setIconSize(QSize(16, 16));
    button_->setAutoRaise(false);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    // Reserves the button's 18 pixels on the right so typed text never runs under it.
    setTextMargins(0, 0, kButtonWidth, 0);
    connect(button_, &QToolButton::clicked, this, &ButtonEdit::buttonClicked);
}

void ButtonEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // Re-placed inside the frame on every resize: at width 200 with a 2-pixel frame the button
    // covers x 180 to 197.
    button_->setGeometry(width() - frame - kButtonWidth, frame, kButtonWidth, height() - 2 * frame);
}

}  // namespace gui
