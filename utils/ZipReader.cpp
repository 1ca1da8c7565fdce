#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <quazip/quazip.h>
#include <quazip/unzip.h>
#include <vector>

#include "platform/CodePages.h"
#include "platform/Exception.h"
#include "utils/Files.h"
#include "utils/Zip.h"
#include "utils/ZipFormat.h"
#include "utils/ZipHost.h"

using platform::EInOutError;

namespace utils::zip {

namespace {

constexpr uLong kMaxEntryName = 0xFFFF;

struct ArchiveEntry {
    QString name;  // with forward slashes
    bool folder = false;
    QDateTime modified;
};

QString decodeEntryName(QByteArrayView raw, bool utf8) {
    if (utf8) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        QString name = decoder.decode(raw);
        if (!decoder.hasError()) {
            return name;
        }
    }
    return platform::CodePage::byNumber(437)->decode(raw);
}

// Names are relative paths that stay inside the target folder, or the entry is refused.
void checkEntryName(const QString& name, const QString& archive) {
    const auto refuse = [&](const char* why) {
        throw EInOutError(QStringLiteral("Refused to extract \"%1\" from \"%2\": %3")
                              .arg(name, archive, QLatin1String(why)));
    };
    if (name.isEmpty() || name.contains(QChar(u'\0'))) {
        refuse("the entry has no valid name");
    }
    if (name.startsWith(u'/') || files::startsWithDrive(name)) {
        refuse("the name is an absolute path");
    }
    if (const char* why = host::entryNameRefusal(name)) {
        refuse(why);
    }
    for (const QStringView part : QStringView(name).split(u'/')) {
        if (part == u"..") {
            refuse("the name climbs out of the target folder");
        }
    }
}

QDateTime entryTime(const unz_file_info64& info) {
    const tm_unz& t = info.tmu_date;
    const QDate date(static_cast<int>(t.tm_year), static_cast<int>(t.tm_mon) + 1,
                     static_cast<int>(t.tm_mday));
    const QTime time(static_cast<int>(t.tm_hour), static_cast<int>(t.tm_min),
                     static_cast<int>(t.tm_sec));
    return QDateTime(date, time);
}

ArchiveEntry readCurrentEntry(unzFile uf, const QString& archive) {
    unz_file_info64 info{};
    std::vector<char> raw(kMaxEntryName + 1);
    if (unzGetCurrentFileInfo64(uf, &info, raw.data(), kMaxEntryName + 1, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
        throw EInOutError(QStringLiteral("The archive \"%1\" is damaged").arg(archive));
    }
    const auto length = static_cast<qsizetype>(std::min<uLong>(info.size_filename, kMaxEntryName));
    QString name = decodeEntryName(QByteArrayView(raw.data(), length), info.flag & kUtf8NameFlag);
    name.replace(u'\\', u'/');
    checkEntryName(name, archive);
    if ((info.flag & kEncryptedFlag) != 0) {
        throw EInOutError(
            QStringLiteral("The entry \"%1\" of \"%2\" is encrypted").arg(name, archive));
    }
    return {name, name.endsWith(u'/'), entryTime(info)};
}

void extractCurrent(unzFile uf, const QString& target, const ArchiveEntry& entry,
                    const QString& archive) {
    files::makeFolder(QFileInfo(target).absolutePath());
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw EInOutError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(target, out.errorString()));
    }
    const auto damaged = [&](int rc) {
        out.remove();
        throw EInOutError(QStringLiteral("The entry \"%1\" of \"%2\" is damaged (error %3)")
                              .arg(entry.name, archive)
                              .arg(rc));
    };
    if (const int rc = unzOpenCurrentFile(uf); rc != UNZ_OK) {
        damaged(rc);
    }
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const int got = unzReadCurrentFile(uf, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (got < 0) {
            unzCloseCurrentFile(uf);
            damaged(got);
        }
        if (got == 0) {
            break;
        }
        if (out.write(buffer.data(), got) != got) {
            const QString why = out.errorString();
            unzCloseCurrentFile(uf);
            out.remove();
            throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(target, why));
        }
    }
    if (const int rc = unzCloseCurrentFile(uf); rc != UNZ_OK) {
        damaged(rc);
    }
    if (!out.flush()) {
        throw EInOutError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(target, out.errorString()));
    }
    if (entry.modified.isValid()) {
        out.setFileTime(entry.modified, QFileDevice::FileModificationTime);
    }
}

}  // namespace

void unzipFile(const QString& archive, const QString& folder) {
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip)) {
        throw EInOutError(QStringLiteral("Cannot open the archive \"%1\" (error %2)")
                              .arg(archive)
                              .arg(zip.getZipError()));
    }
    // Every name is checked before anything is written.
    std::vector<ArchiveEntry> entries;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        entries.push_back(readCurrentEntry(zip.getUnzFile(), archive));
    }
    if (zip.getZipError() != UNZ_OK) {
        throw EInOutError(QStringLiteral("The archive \"%1\" is damaged (error %2)")
                              .arg(archive)
                              .arg(zip.getZipError()));
    }
    const QDir base(folder);
    std::size_t index = 0;
    for (bool more = zip.goToFirstFile(); more && index < entries.size();
         more = zip.goToNextFile(), ++index) {
        const ArchiveEntry& entry = entries[index];
        const QString target = base.filePath(entry.name);
        if (entry.folder) {
            files::makeFolder(target);
        } else {
            extractCurrent(zip.getUnzFile(), target, entry, archive);
        }
    }
    zip.close();
}

}  // namespace utils::zip
