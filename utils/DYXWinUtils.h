#pragma once

#include <QString>

class QObject;

// The shell helpers: the "open" action and the folder dialog (utils::shell).
class TDYXWinUtils {
  public:
    TDYXWinUtils() = delete;

    // Opens a document, program, folder or address with the shell's "open" action; failures are
    // not reported. The three are one operation under three names.
    static void Execute(const QString& S);
    static void OpenURL(const QString& S);
    static void Open(const QString& S);

    // A folder dialog titled ATitle, owned by no window (Form is not used): true with the folder
    // in ADir, or false with ADir empty when cancelled or when no dialog can be shown.
    static bool SelectDirectory(QObject* Form, const QString& ATitle, QString& ADir);
};
