/*
 * Paints the folder and folder-with-document icons at 1x and 2x scale and packs both pixmaps into
 * one QIcon, so each screen density gets drawn pixels instead of a scaled image.
 */
#include "Glyphs.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <functional>

namespace gui {

namespace {

const QColor kOutline(0x8a, 0x62, 0x10);
const QColor kBack(0xe0, 0xb0, 0x40);
const QColor kFront(0xf8, 0xd8, 0x70);
const QColor kSheet(0xff, 0xff, 0xff);
const QColor kSheetEdge(0x70, 0x70, 0x70);
const QColor kLines(0x40, 0x60, 0xc0);

using Drawing = std::function<void(QPainter&)>;

// The drawing is made on a 16 x 16 grid; each size gets its own pixmap, so lines stay sharp.
QIcon glyph(const Drawing& draw) {
    QIcon icon;
    // The 2x pixmap is 32 × 32 but is drawn with the same 16-unit coordinates through the
    // painter's scale.
    for (const int scale : {1, 2}) {
        QPixmap pixmap(16 * scale, 16 * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.scale(scale, scale);
        draw(painter);
        painter.end();
        // A device pixel ratio of 2 lets Qt pick the 32-pixel pixmap on high-density screens at
        // the same logical size.
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

void folderBack(QPainter& p) {
    // Pen width 0 is Qt's cosmetic pen, one device pixel wide at any scale, so outlines do not
    // thicken in the 2x pixmap.
    p.setPen(QPen(kOutline, 0));
    p.setBrush(kBack);
    p.drawPolygon(QPolygon({{1, 3}, {6, 3}, {7, 4}, {14, 4}, {14, 13}, {1, 13}}));
}

void folderFront(QPainter& p) {
    p.setPen(QPen(kOutline, 0));
    p.setBrush(kFront);
    p.drawPolygon(QPolygon({{1, 13}, {3, 7}, {15, 7}, {14, 13}}));
}

}  // namespace

QIcon folderGlyph() {
    return glyph([](QPainter& p) {
        folderBack(p);
        folderFront(p);
    });
}

QIcon folderDocumentGlyph() {
    return glyph([](QPainter& p) {
        // Drawn back to front: folder back, then the sheet, then the front panel from y 7 down,
        // which covers the sheet's lower part so the sheet seems to sit inside the folder.
        folderBack(p);
        p.setPen(QPen(kSheetEdge, 0));
        p.setBrush(kSheet);
        p.drawRect(5, 1, 7, 9);
        p.setPen(QPen(kLines, 0));
        for (const int y : {3, 5, 7}) {
            p.drawLine(7, y, 10, y);
        }
        folderFront(p);
    });
}

}  // namespace gui
