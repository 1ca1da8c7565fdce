#pragma once

#include <QString>
#include <optional>

// What the shell topic asks of the host system; ShellPosix.cpp or ShellWin.cpp answers.
namespace utils::shell::host {

// The host's "open" action; its outcome is not reported.
void open(const QString& target);

// The host shell's own folder dialog titled `title`, or nothing (cancelled, or no such dialog).
std::optional<QString> chooseFolder(const QString& title);

}  // namespace utils::shell::host
