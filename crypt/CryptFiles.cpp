/*
 * Wraps Qt file operations so each failure throws platform::EInOutError carrying the file's name
 * and Qt's error string, and checks through std::filesystem whether two names reach one file.
 */
#include "crypt/CryptFiles.h"

#include <filesystem>
#include <system_error>

#include "platform/Exception.h"

namespace dyxcrypt {

void openForReading(QFile& file) {
    if (!file.open(QIODevice::ReadOnly)) {
        throw platform::EInOutError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(file.fileName(), file.errorString()));
    }
}

void createForWriting(QFile& file) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw platform::EInOutError(QStringLiteral("Cannot create file \"%1\". %2")
                                        .arg(file.fileName(), file.errorString()));
    }
}

void finishWriting(QFile& file) {
    // Flushed before closing because close returns nothing; both the flush result and any error
    // left after closing are checked.
    const bool flushed = file.flush();
    file.close();
    if (!flushed || file.error() != QFileDevice::NoError) {
        throw platform::EInOutError(QStringLiteral("Cannot write file \"%1\". %2")
                                        .arg(file.fileName(), file.errorString()));
    }
}

void removeFile(const QString& name) {
    QFile file(name);
    if (!file.remove()) {
        throw platform::EInOutError(
            QStringLiteral("Cannot delete file \"%1\". %2").arg(name, file.errorString()));
    }
}

void renameFile(const QString& from, const QString& to) {
    QFile file(from);
    if (!file.rename(to)) {
        throw platform::EInOutError(QStringLiteral("Cannot rename file \"%1\" to \"%2\". %3")
                                        .arg(from, to, file.errorString()));
    }
}

bool sameExistingFile(const QString& first, const QString& second) {
    std::error_code error;
    const bool same =
        std::filesystem::equivalent(std::filesystem::path(first.toStdU16String()),
                                    std::filesystem::path(second.toStdU16String()), error);
    // Any error, such as either name not existing, counts as not the same file, so refuseSameFile
    // then lets the write go ahead.
    return !error && same;
}

void refuseSameFile(const QString& source, const QString& target) {
    if (sameExistingFile(source, target)) {
        throw platform::EInOutError(
            QStringLiteral("Cannot create file \"%1\". It is the source file \"%2\".")
                .arg(target, source));
    }
}

}  // namespace dyxcrypt
