#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <array>
#include <memory>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <string>

#include "utils/ShellHost.h"

namespace utils::shell::host {

namespace {

struct ShellFree {
    void operator()(ITEMIDLIST* item) const { CoTaskMemFree(item); }
};
using ItemId = std::unique_ptr<ITEMIDLIST, ShellFree>;

// Preselects the folder passed as the data word (none is passed) and shows each newly selected
// folder as the dialog's status text.
int CALLBACK browseCallback(HWND dialog, UINT message, LPARAM param, LPARAM data) {
    if (message == BFFM_INITIALIZED) {
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
    } else if (message == BFFM_SELCHANGED) {
        std::array<wchar_t, MAX_PATH + 1> path{};
        if (SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(param), path.data())) {
            SendMessageW(dialog, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path.data()));
        }
    }
    return 0;
}

}  // namespace

void open(const QString& target) {
    const std::wstring file = target.toStdWString();
    ShellExecuteW(nullptr, L"open", file.c_str(), L"", L"", SW_SHOWNORMAL);
}

std::optional<QString> chooseFolder(const QString& title) {
    // The desktop as the root: the whole shell namespace can be browsed.
    PIDLIST_ABSOLUTE desktop = nullptr;
    SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktop);
    const ItemId root(desktop);

    std::array<wchar_t, MAX_PATH> buffer{};
    const std::wstring caption = title.toStdWString();
    BROWSEINFOW info{};
    info.pidlRoot = root.get();
    info.pszDisplayName = buffer.data();
    info.lpszTitle = caption.c_str();
    // The resizable dialog with an edit box where a path can be typed.
    info.ulFlags = BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
    info.lpfn = browseCallback;

    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (com != S_OK && com != S_FALSE) {
        return std::nullopt;
    }
    const ItemId chosen(SHBrowseForFolderW(&info));
    CoUninitialize();
    // A confirmed item without a file-system path (a printer, the control panel) names no folder.
    if (!chosen || !SHGetPathFromIDListW(chosen.get(), buffer.data())) {
        return std::nullopt;
    }
    return QString::fromWCharArray(buffer.data());
}

}  // namespace utils::shell::host
