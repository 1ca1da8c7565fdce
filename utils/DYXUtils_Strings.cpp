/*
 * Forwards TDYXUtils's hex check and padded integer text to utils::strings unchanged.
 */
#include "DYXUtils.h"
#include "utils/Strings.h"

bool TDYXUtils::isHex(const QString& S) {
    return utils::strings::isHex(S);
}

QString TDYXUtils::IntToStrFill(int L, int F, const QString& C) {
    return utils::strings::intToStrFill(L, F, C);
}
