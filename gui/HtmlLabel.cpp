/*
 * Lays out its HTML in a QTextDocument at the widget's width and paints it in the window text
 * colour. The layout's anchor lookup drives both the hand cursor and link presses. setHtml and
 * font or palette changes rebuild the document, while resizes only rewrap it.
 */
#include "HtmlLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include "utils/DYXWinUtils.h"

namespace gui {

HtmlLabel::HtmlLabel(QWidget* parent) : QWidget(parent) {
    document_.setDocumentMargin(0);
    // Lists sit between the text's own line breaks, without margins of their own.
    document_.setDefaultStyleSheet(QStringLiteral("ol { margin-top: 0px; margin-bottom: 0px; }"));
    // Move events then arrive without a pressed button, so the cursor can change over links.
    setMouseTracking(true);
}

void HtmlLabel::setHtml(const QString& html) {
    html_ = html;
    layOut();
}

void HtmlLabel::layOut() {
    // The default font is set before the HTML is parsed, so text without a font of its own takes
    // the widget's.
    document_.setDefaultFont(font());
    document_.setHtml(html_);
    document_.setTextWidth(width());
    update();
}

QString HtmlLabel::anchorAt(const QPoint& pos) const {
    return document_.documentLayout()->anchorAt(pos);
}

int HtmlLabel::textHeight() const {
    // Rounded up, so a height of 20.3 gives 21 and the last line is not cut off.
    return qCeil(document_.size().height());
}

bool HtmlLabel::opensInShell(const QString& address) {
    return address.contains(QStringLiteral("://")) || address.contains(QStringLiteral("mailto:"));
}

void HtmlLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        layOut();
    }
}

void HtmlLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the wrap width changes here; the HTML is not parsed again.
    document_.setTextWidth(width());
}

void HtmlLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setClipRect(rect());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // Document text is drawn with the Text role; mapping it to WindowText gives the HTML the label
    // colour rather than the edit colour.
    context.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    document_.documentLayout()->draw(&painter, context);
}

void HtmlLabel::mouseMoveEvent(QMouseEvent* event) {
    setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor
                                                              : Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(event);
}

void HtmlLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QString address = anchorAt(event->position().toPoint());
        if (!address.isEmpty() && opensInShell(address)) {
            TDYXWinUtils::OpenURL(address);
        }
    }
    QWidget::mousePressEvent(event);
}

}  // namespace gui
