#pragma once

#include <QString>
#include <functional>
#include <optional>

// The shell's "open" action and its folder dialog. Both sit behind replaceable functions: tests
// put recorders there, so that nothing under test starts a program or shows a dialog, and a
// program with windows installs the folder dialog on hosts whose shell has none of its own.
namespace utils::shell {

// Hands a file, program, folder or address to the host's "open" action.
using Opener = std::function<void(const QString& target)>;
// Shows a folder dialog titled `title`; the chosen folder, or nothing when cancelled or when no
// dialog can be shown.
using FolderChooser = std::function<std::optional<QString>(const QString& title)>;

// Each installs its replacement and returns the one it replaces; an empty function brings back
// the host's own (Windows: ShellExecuteW and the shell's browse dialog; elsewhere: the desktop's
// opener, and no folder dialog).
Opener setOpener(Opener opener);
FolderChooser setFolderChooser(FolderChooser chooser);

// The "open" action on S. What follows is not examined: a missing file or a failed start is no
// error.
void execute(const QString& S);

// The folder dialog: true with the chosen folder in dir; false with dir empty when cancelled or
// when no dialog could be shown. The incoming dir is not used.
bool selectDirectory(const QString& title, QString& dir);

}  // namespace utils::shell
