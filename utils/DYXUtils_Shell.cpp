/*
 * Sends TDYXUtils's shell calls to TDYXWinUtils, where Execute, OpenURL and Open all end in
 * utils::shell::execute.
 */
#include "DYXUtils.h"
#include "utils/DYXWinUtils.h"

void TDYXUtils::Execute(const QString& S) {
    TDYXWinUtils::Execute(S);
}

void TDYXUtils::OpenURL(const QString& S) {
    TDYXWinUtils::OpenURL(S);
}

void TDYXUtils::Open(const QString& S) {
    TDYXWinUtils::Open(S);
}

bool TDYXUtils::SelectDirectory(QObject* Form, const QString& ATitle, QString& ADir) {
    return TDYXWinUtils::SelectDirectory(Form, ATitle, ADir);
}
