#include <QFileDevice>
#include <QFileInfo>
#include <utility>

#include "utils/ZipHost.h"

namespace utils::zip::host {

EntryAttributes entryAttributes(const QString& path, bool zip64) {
    const quint32 zipVersion = zip64 ? 45 : 20;
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    quint32 mode = 0100000;  // regular file
    const std::pair<QFileDevice::Permission, quint32> bits[] = {
        {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200},
        {QFileDevice::ExeOwner, 0100},  {QFileDevice::ReadGroup, 040},
        {QFileDevice::WriteGroup, 020}, {QFileDevice::ExeGroup, 010},
        {QFileDevice::ReadOther, 04},   {QFileDevice::WriteOther, 02},
        {QFileDevice::ExeOther, 01}};
    for (const auto& [flag, bit] : bits) {
        if (p & flag) {
            mode |= bit;
        }
    }
    const quint32 dosReadOnly = (p & QFileDevice::WriteOwner) ? 0 : 0x01;
    return {(mode << 16) | dosReadOnly, (3U << 8) | zipVersion};
}

QString ownFolderName(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

const char* entryNameRefusal(const QString&) {
    return nullptr;
}

}  // namespace utils::zip::host
