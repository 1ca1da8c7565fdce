#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <QString>
#include <algorithm>

#include "utils/ZipHost.h"

namespace utils::zip::host {

EntryAttributes entryAttributes(const QString& path, bool zip64) {
    const quint32 zipVersion = zip64 ? 45 : 20;
    const DWORD a = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()));
    return {a == INVALID_FILE_ATTRIBUTES ? 0U : static_cast<quint32>(a & 0xFFFF), zipVersion};
}

QString ownFolderName(const QString& path) {
    const qsizetype cut =
        std::max({path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'), path.lastIndexOf(u':')});
    return path.mid(cut + 1);
}

const char* entryNameRefusal(const QString& name) {
    return name.contains(u':') ? "the name holds a drive or stream separator" : nullptr;
}

}  // namespace utils::zip::host
