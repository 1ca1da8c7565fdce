/*
 * Takes a copy of the record at construction and writes that copy back at destruction. Any decimal
 * separator requested through restoreDecimalSeparatorAs is then applied over the restored record.
 */
#include "FormatSettingsGuard.h"

namespace platform {

FormatSettingsGuard::FormatSettingsGuard(FormatSettings& settings)
    : settings_(settings), saved_(settings) {}

FormatSettingsGuard::~FormatSettingsGuard() {
    settings_ = saved_;
    if (decimalSeparatorOnRestore_) {
        settings_.DecimalSeparator = *decimalSeparatorOnRestore_;
    }
}

}  // namespace platform
