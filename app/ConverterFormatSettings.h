#pragma once

#include "platform/FormatSettings.h"

namespace app {

// The converter fixes these values once, when its window is created; every document's dates and
// numbers are written with them.
void applyConverterFormatSettings(platform::FormatSettings& fs);

}  // namespace app
