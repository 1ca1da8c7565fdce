/*
 * Runs an outside program to its end and gathers its result in a ProgramRun. runProgram resolves
 * the name, starts the program with the given environment and folder, and waits up to two minutes.
 * It then records the exit code and both output streams. utf8Environment builds an environment to
 * pass to it.
 */
#include "Programs.h"

#include <QProcess>
#include <QStandardPaths>

namespace support {

QString ProgramRun::output() const {
    // Standard output comes first, then standard error; the two are not interleaved.
    return QString::fromUtf8(out + err);
}

QProcessEnvironment utf8Environment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    // LC_ALL outranks the other locale variables in the child.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

ProgramRun runProgram(const QString& program, const QStringList& args,
                      const QProcessEnvironment& environment, const QString& workingDir) {
    ProgramRun run;
    // findExecutable takes either a path or a name on PATH; an empty result leaves started false.
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty()) {
        return run;
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    // An empty folder keeps the child in this process's current folder.
    if (!workingDir.isEmpty()) {
        process.setWorkingDirectory(workingDir);
    }
    process.start(executable, args);
    if (!process.waitForStarted()) {
        return run;
    }
    run.started = true;
    // The timeout is 120000 ms. The process is killed and waited for so it ends before the
    // QProcess is destroyed. out stays empty and exitCode stays -1.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.err = "did not finish in time";
        return run;
    }
    // A crash gives -1 whatever exit code the process reports.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

}  // namespace support
