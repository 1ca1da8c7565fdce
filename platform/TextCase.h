#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// Full case mapping of every letter under the user's locale (Ł to ł, and in a Turkish locale
// I to ı), the way the system maps case for the user; not limited to A to Z.
QString lowerCase(QStringView text);
QString upperCase(QStringView text);

}  // namespace platform
