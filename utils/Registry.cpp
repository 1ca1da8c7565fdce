/*
 * Each read first checks that the value exists and only then uses the registry's typed reader, so
 * a missing value yields the caller's default.
 */
#include "Registry.h"

namespace utils::registry {

int readInt(const platform::TRegistry& reg, const QString& name, int def) {
    return reg.ValueExists(name) ? reg.ReadInteger(name) : def;
}

bool readBool(const platform::TRegistry& reg, const QString& name, bool def) {
    return reg.ValueExists(name) ? reg.ReadBool(name) : def;
}

QString readString(const platform::TRegistry& reg, const QString& name, const QString& def) {
    return reg.ValueExists(name) ? reg.ReadString(name) : def;
}

}  // namespace utils::registry
