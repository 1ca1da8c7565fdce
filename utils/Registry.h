#pragma once

#include <QString>

#include "platform/Registry.h"

// Typed reads of the open key that fall back to a default when the value is missing. A value of
// another type raises the registry's error.
namespace utils::registry {

int readInt(const platform::TRegistry& reg, const QString& name, int def);
bool readBool(const platform::TRegistry& reg, const QString& name, bool def);
QString readString(const platform::TRegistry& reg, const QString& name, const QString& def);

}  // namespace utils::registry
