#pragma once

#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Makes the folder refuse the removal of its entries, also for root; false when this file
// system or this process cannot.
inline bool protectFolder(const QString& path, bool on) {
    if (geteuid() != 0) {
        return QFile::setPermissions(path,
                                     on ? (QFile::ReadOwner | QFile::ExeOwner)
                                        : (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}
#endif
