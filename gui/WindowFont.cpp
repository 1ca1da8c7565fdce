#include "WindowFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace gui {

namespace {

const QString kFamily = QStringLiteral("Tahoma");

// Debian's fonts-wine carries a Tahoma-compatible face outside the font paths; it is loaded from
// there when the system itself does not offer Tahoma. Only the regular face: the package's bold
// one is drawn no heavier, so bold text is made from the regular face instead.
bool tahomaAvailable() {
    if (QFontDatabase::families().contains(kFamily)) {
        return true;
    }
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    return QFontDatabase::families().contains(kFamily);
}

}  // namespace

QFont windowFont() {
    static const bool tahoma = tahomaAvailable();
    QFont font = tahoma ? QFont(kFamily) : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    // Pixels, like the positions of the controls: both scale together on high-dpi screens.
    font.setPixelSize(11);
    return font;
}

}  // namespace gui
