/*
 * A function-local optional holds the override. Each UserLocaleOverride saves the value it
 * replaces and restores it when it ends, so nested overrides unwind correctly when ended innermost
 * first.
 */
#include "UserLocale.h"

namespace platform {

namespace {

std::optional<QLocale>& overridden() {
    static std::optional<QLocale> locale;
    return locale;
}

}  // namespace

QLocale userLocale() {
    return overridden().value_or(QLocale::system());
}

UserLocaleOverride::UserLocaleOverride(const QLocale& locale) : previous_(overridden()) {
    overridden() = locale;
}

UserLocaleOverride::~UserLocaleOverride() {
    overridden() = previous_;
}

}  // namespace platform
