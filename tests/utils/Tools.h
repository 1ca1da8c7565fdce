/*
 * Runs an external program found on PATH for tests that compare results with outside tools,
 * reporting whether it was found, its exit code and its stdout and stderr merged into one text.
 */
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Runs an outside program; found is false when it is not installed.
struct ToolResult {
    bool found = false;
    int exitCode = -1;
    QString output;
};

inline ToolResult runTool(const QString& program, const QStringList& args,
                          const QString& workingDir = QString()) {
    ToolResult result;
    // An empty path means the program is not installed: found stays false and exitCode -1, and
    // callers skip.
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty()) {
        return result;
    }
    result.found = true;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDir.isEmpty()) {
        p.setWorkingDirectory(workingDir);
    }
    p.start(exe, args);
    // After 60 seconds the process is killed and reaped; exitCode stays -1 and output reads "timed
    // out".
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        result.output = QStringLiteral("timed out");
        return result;
    }
    // A crash also reports -1, so a check for 0 catches it.
    result.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    result.output = QString::fromUtf8(p.readAll());
    return result;
}
