/*
 * Answers the host questions of the files topic through the shell's special-folder lookup,
 * decoding the returned path with the ANSI code page; names in paths are compared without case.
 */
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <QByteArrayView>
#include <shlobj.h>

#include "platform/CodePages.h"
#include "utils/FilesHost.h"

namespace utils::files::host {

namespace {

QString shellFolder(int csidl) {
    char buffer[MAX_PATH + 1] = {};
    // Any result other than S_OK gives the empty text.
    if (SHGetFolderPathA(nullptr, csidl, nullptr, 0, buffer) != S_OK) {
        return {};
    }
    // The length runs to the first zero byte, so the zeroed rest of the buffer is not decoded.
    return platform::ansiCodec().decode(QByteArrayView(buffer, qstrlen(buffer)));
}

}  // namespace

QString commonAppDataFolder() {
    return shellFolder(CSIDL_COMMON_APPDATA);
}

QString documentsFolder() {
    return shellFolder(CSIDL_PERSONAL);
}

Qt::CaseSensitivity pathCase() {
    return Qt::CaseInsensitive;
}

}  // namespace utils::files::host
