#pragma once

#include <QIcon>

namespace gui {

// The 16 x 16 glyphs of the edits' dialog buttons, drawn for 1x and 2x screens.
QIcon folderGlyph();
QIcon folderDocumentGlyph();

}  // namespace gui
