/*
 * Sends the shell's open action and folder dialog to a replacement function held in a
 * function-local static, or to the host's own version when that function is empty.
 */
#include "Shell.h"

#include <utility>

#include "utils/ShellHost.h"

namespace utils::shell {

namespace {

// Set from the user-interface thread before use, like the dialogs they stand for.
Opener& installedOpener() {
    static Opener opener;
    return opener;
}

FolderChooser& installedChooser() {
    static FolderChooser chooser;
    return chooser;
}

}  // namespace

Opener setOpener(Opener opener) {
    // std::exchange stores the new function and returns the previous one, so a caller can put it
    // back later.
    return std::exchange(installedOpener(), std::move(opener));
}

FolderChooser setFolderChooser(FolderChooser chooser) {
    return std::exchange(installedChooser(), std::move(chooser));
}

void execute(const QString& S) {
    if (const Opener& opener = installedOpener()) {
        opener(S);
    } else {
        host::open(S);
    }
}

bool selectDirectory(const QString& title, QString& dir) {
    // dir is cleared first so every false return leaves it empty; an empty chosen text counts as a
    // cancel.
    dir.clear();
    const FolderChooser& chooser = installedChooser();
    const std::optional<QString> chosen = chooser ? chooser(title) : host::chooseFolder(title);
    if (!chosen || chosen->isEmpty()) {
        return false;
    }
    dir = *chosen;
    return true;
}

}  // namespace utils::shell
