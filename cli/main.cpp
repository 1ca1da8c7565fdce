/*
 * Starts a Qt core application and hands every argument but the program name to cli::run, whose
 * result is the exit code.
 */
#include <QCoreApplication>
#include <cstdio>

#include "cli/Commands.h"

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    return cli::run(QCoreApplication::arguments().mid(1), stdout, stderr);
}
