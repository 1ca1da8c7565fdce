/*
 * Implements the shell helpers over utils::shell. Execute and OpenURL both call execute, Open goes
 * through Execute, and SelectDirectory drops its Form argument.
 */
#include "DYXWinUtils.h"

#include "utils/Shell.h"

void TDYXWinUtils::Execute(const QString& S) {
    utils::shell::execute(S);
}

void TDYXWinUtils::OpenURL(const QString& S) {
    utils::shell::execute(S);
}

void TDYXWinUtils::Open(const QString& S) {
    Execute(S);
}

bool TDYXWinUtils::SelectDirectory(QObject* /*Form*/, const QString& ATitle, QString& ADir) {
    return utils::shell::selectDirectory(ATitle, ADir);
}
