#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace support {

// What an outside program did.
struct ProgramRun {
    bool started = false;  // false when it is not installed or would not start
    int exitCode = -1;     // -1 when it crashed or did not finish in time
    QByteArray out;
    QByteArray err;

    // Both streams as text, for failure messages and checks that do not mind which one.
    QString output() const;
};

// This process's environment with the tools asked to print their messages and names in UTF-8.
QProcessEnvironment utf8Environment();

// Runs `program` (a path, or a name looked up on PATH) to its end.
ProgramRun runProgram(
    const QString& program, const QStringList& args,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    const QString& workingDir = QString());

}  // namespace support
