/*
 * Forwards TDYXUtils's registry reads unchanged to utils::registry, passing the open key, the
 * value name and the default through as they are.
 */
#include "DYXUtils.h"
#include "utils/Registry.h"

int TDYXUtils::ReadIntFromReg(const platform::TRegistry& Reg, const QString& Name, int Def) {
    return utils::registry::readInt(Reg, Name, Def);
}

bool TDYXUtils::ReadBoolFromReg(const platform::TRegistry& Reg, const QString& Name, bool Def) {
    return utils::registry::readBool(Reg, Name, Def);
}

QString TDYXUtils::ReadStringFromReg(const platform::TRegistry& Reg, const QString& Name,
                                     const QString& Def) {
    return utils::registry::readString(Reg, Name, Def);
}
