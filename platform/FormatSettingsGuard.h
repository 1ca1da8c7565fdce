#pragma once

#include <QChar>
#include <optional>

#include "FormatSettings.h"

namespace platform {

// Saves a format settings record and puts it back when the guard ends, on every path, also when
// an exception leaves the scope. Operations that override settings for one call change the record
// freely in between.
class FormatSettingsGuard {
  public:
    explicit FormatSettingsGuard(FormatSettings& settings = formatSettings());
    ~FormatSettingsGuard();
    FormatSettingsGuard(const FormatSettingsGuard&) = delete;
    FormatSettingsGuard& operator=(const FormatSettingsGuard&) = delete;

    FormatSettings& settings() { return settings_; }
    const FormatSettings& saved() const { return saved_; }

    // The restored record gets this decimal separator instead of the saved one.
    void restoreDecimalSeparatorAs(QChar separator) { decimalSeparatorOnRestore_ = separator; }

  private:
    FormatSettings& settings_;
    const FormatSettings saved_;
    std::optional<QChar> decimalSeparatorOnRestore_;
};

}  // namespace platform
