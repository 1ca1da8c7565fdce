/*
 * Both functions look up userLocale on every call, so a UserLocaleOverride takes effect at once.
 */
#include "TextCase.h"

#include "UserLocale.h"

namespace platform {

QString lowerCase(QStringView text) {
    return userLocale().toLower(text.toString());
}

QString upperCase(QStringView text) {
    return userLocale().toUpper(text.toString());
}

}  // namespace platform
