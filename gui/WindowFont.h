#pragma once

#include <QFont>

namespace gui {

// The window's font: Tahoma 8 pt, which at 96 dpi is 11 pixels high; where the system has no
// Tahoma, the nearest sans-serif face it offers.
QFont windowFont();

}  // namespace gui
