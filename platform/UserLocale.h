#pragma once

#include <QLocale>
#include <optional>

namespace platform {

// The user's locale, which decides case mapping and the regional format settings: the system's
// locale unless a UserLocaleOverride is in force.
QLocale userLocale();

// Puts another locale in the user's place for its lifetime (tests, and machines whose locale
// says nothing useful); the previous one comes back when it ends.
class UserLocaleOverride {
  public:
    explicit UserLocaleOverride(const QLocale& locale);
    ~UserLocaleOverride();
    UserLocaleOverride(const UserLocaleOverride&) = delete;
    UserLocaleOverride& operator=(const UserLocaleOverride&) = delete;

  private:
    std::optional<QLocale> previous_;
};

}  // namespace platform
