#pragma once

#include <QString>

namespace app {

// The caption of message boxes: the executable's file name up to its first ".", every letter after
// the first in lower case.
QString applicationTitle(const QString& executablePath);

}  // namespace app
