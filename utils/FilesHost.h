#pragma once

#include <QString>
#include <Qt>

// What the files topic asks of the host system; FilesPosix.cpp or FilesWin.cpp answers.
namespace utils::files::host {

// The shared application-data folder and the user's documents folder, or the empty text.
QString commonAppDataFolder();
QString documentsFolder();

// How the host compares the names in a path.
Qt::CaseSensitivity pathCase();

}  // namespace utils::files::host
