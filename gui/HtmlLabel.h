#pragma once

#include <QString>
#include <QTextDocument>
#include <QWidget>

namespace gui {

// A transparent label that renders a small HTML text (bold, line breaks, lists, links). A press of
// the left mouse button on a link hands its address to the shell's "open" action when the
// address holds "://" or "mailto:"; any other address is left alone.
class HtmlLabel : public QWidget {
    Q_OBJECT

  public:
    explicit HtmlLabel(QWidget* parent);

    void setHtml(const QString& html);
    QString html() const { return html_; }

    // The address of the link at pos, or the empty text.
    QString anchorAt(const QPoint& pos) const;
    // The height the text takes at the label's width.
    int textHeight() const;

    static bool opensInShell(const QString& address);

  protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void layOut();

    QString html_;
    QTextDocument document_;
};

}  // namespace gui
