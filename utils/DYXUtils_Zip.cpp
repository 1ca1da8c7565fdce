#include <libdeflate.h>
#include <quazip/quazip.h>
#include <quazip/unzip.h>
#include <quazip/zip.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "DYXUtils.h"
#include "ZipLimits.h"
#include "platform/CodePages.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

using platform::EInOutError;

namespace {

std::atomic<qint64> wholeFileLimitBytes{dyxzip::kDefaultWholeFileLimit};

constexpr qint64 kStreamChunk = 1 << 20;
constexpr int kDeflateLevel = 6;
constexpr quint16 kUtf8NameFlag = 0x0800;
constexpr quint32 kZip64Threshold = 0xFFFFFFFFU;
constexpr uLong kMaxEntryName = 0xFFFF;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorDeleter>;

struct ListedFile {
    QString path;
    QString relative;  // with forward slashes
};

// Each folder in the order the file system gives its entries, a sub-folder's files at the
// sub-folder's place. Folder links are not followed (a loop would never end); only regular
// files are listed, so a pipe or device cannot block the run.
void listFiles(const QString& dir, const QString& relative, std::vector<ListedFile>& out) {
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString rel =
            relative.isEmpty() ? info.fileName() : relative + u'/' + info.fileName();
        if (info.isDir()) {
            if (!info.isSymLink()) {
                listFiles(path, rel, out);
            }
        } else if (info.isFile()) {
            out.push_back({path, rel});
        }
    }
}

QString ownFolderName(const QString& path) {
#ifdef Q_OS_WIN
    const qsizetype cut =
        std::max({path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'), path.lastIndexOf(u':')});
#else
    const qsizetype cut = path.lastIndexOf(u'/');
#endif
    return path.mid(cut + 1);
}

uLong dosDateTime(QDateTime local) {
    const QDateTime first(QDate(1980, 1, 1), QTime(0, 0));
    const QDateTime last(QDate(2107, 12, 31), QTime(23, 59, 58));
    if (!local.isValid() || local < first) {
        local = first;
    } else if (local > last) {
        local = last;
    }
    const QDate d = local.date();
    const QTime t = local.time();
    return (static_cast<uLong>(d.year() - 1980) << 25) | (static_cast<uLong>(d.month()) << 21) |
           (static_cast<uLong>(d.day()) << 16) | (static_cast<uLong>(t.hour()) << 11) |
           (static_cast<uLong>(t.minute()) << 5) | static_cast<uLong>(t.second() / 2);
}

struct Attributes {
    uLong external = 0;
    uLong versionMadeBy = 0;  // host system in the high byte
};

Attributes attributesOf(const QString& path, bool zip64) {
    const uLong zipVersion = zip64 ? 45 : 20;
#ifdef Q_OS_WIN
    const DWORD a = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()));
    return {a == INVALID_FILE_ATTRIBUTES ? 0UL : static_cast<uLong>(a & 0xFFFF), zipVersion};
#else
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    uLong mode = 0100000;  // regular file
    const std::pair<QFileDevice::Permission, uLong> bits[] = {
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
    const uLong dosReadOnly = (p & QFileDevice::WriteOwner) ? 0 : 0x01;
    return {(mode << 16) | dosReadOnly, (3UL << 8) | zipVersion};
#endif
}

class ArchiveWriter {
  public:
    ArchiveWriter(QuaZip& zip, const QString& archive)
        : zip_(zip), archive_(archive), compressor_(libdeflate_alloc_compressor(kDeflateLevel)) {
        if (!compressor_) {
            throw EInOutError(QStringLiteral("Out of memory while creating \"%1\"").arg(archive));
        }
    }

    void add(const ListedFile& file, const QString& entryName) {
        QFile in(file.path);
        if (!in.open(QIODevice::ReadOnly)) {
            fail(file.path, in.errorString());
        }
        const qint64 size = in.size();
        const bool zip64 = size >= static_cast<qint64>(kZip64Threshold);
        const Attributes attributes = attributesOf(file.path, zip64);
        zip_fileinfo info{};
        info.dosDate = dosDateTime(QFileInfo(file.path).lastModified());
        info.external_fa = attributes.external;
        const QByteArray name = entryName.toUtf8();
        if (size <= dyxzip::wholeFileLimit()) {
            addWhole(in, file.path, name, info, attributes.versionMadeBy);
        } else {
            addStreamed(in, file.path, name, info, attributes.versionMadeBy, zip64);
        }
    }

  private:
    void addWhole(QFile& in, const QString& path, const QByteArray& name, const zip_fileinfo& info,
                  uLong versionMadeBy) {
        // Read before the entry is opened, so a read error leaves no half entry behind.
        input_ = in.readAll();
        if (in.error() != QFileDevice::NoError) {
            fail(path, in.errorString());
        }
        const auto* data = reinterpret_cast<const unsigned char*>(input_.constData());
        const size_t size = static_cast<size_t>(input_.size());
        const size_t bound = libdeflate_deflate_compress_bound(compressor_.get(), size);
        if (output_.size() < bound) {
            output_.resize(bound);
        }
        const size_t packed =
            libdeflate_deflate_compress(compressor_.get(), data, size, output_.data(), bound);
        if (packed == 0) {
            fail(path, QStringLiteral("compression failed"));
        }
        const uLong crc = libdeflate_crc32(0, data, size);
        open(name, info, versionMadeBy, /*raw=*/true, /*zip64=*/false, path);
        check(zipWriteInFileInZip(zip_.getZipFile(), output_.data(), static_cast<unsigned>(packed)),
              path);
        check(zipCloseFileInZipRaw64(zip_.getZipFile(), size, crc), path);
    }

    void addStreamed(QFile& in, const QString& path, const QByteArray& name,
                     const zip_fileinfo& info, uLong versionMadeBy, bool zip64) {
        open(name, info, versionMadeBy, /*raw=*/false, zip64, path);
        input_.resize(kStreamChunk);
        for (;;) {
            const qint64 got = in.read(input_.data(), kStreamChunk);
            if (got < 0) {
                fail(path, in.errorString());
            }
            if (got == 0) {
                break;
            }
            check(zipWriteInFileInZip(zip_.getZipFile(), input_.constData(),
                                      static_cast<unsigned>(got)),
                  path);
        }
        check(zipCloseFileInZip(zip_.getZipFile()), path);
    }

    void open(const QByteArray& name, const zip_fileinfo& info, uLong versionMadeBy, bool raw,
              bool zip64, const QString& path) {
        check(zipOpenNewFileInZip4_64(zip_.getZipFile(), name.constData(), &info, nullptr, 0,
                                      nullptr, 0, nullptr, Z_DEFLATED, kDeflateLevel, raw ? 1 : 0,
                                      -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                      versionMadeBy, kUtf8NameFlag, zip64 ? 1 : 0),
              path);
    }

    void check(int rc, const QString& path) const {
        if (rc != ZIP_OK) {
            fail(path, QStringLiteral("error %1 while writing the archive").arg(rc));
        }
    }

    [[noreturn]] void fail(const QString& path, const QString& why) const {
        throw EInOutError(
            QStringLiteral("Cannot add \"%1\" to \"%2\": %3").arg(path, archive_, why));
    }

    QuaZip& zip_;
    QString archive_;
    Compressor compressor_;
    QByteArray input_;
    std::vector<unsigned char> output_;
};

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

bool isDriveLetterPath(const QString& name) {
    return name.size() >= 2 && name.at(1) == u':' && name.at(0).unicode() < 0x80 &&
           name.at(0).isLetter();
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
    if (name.startsWith(u'/') || isDriveLetterPath(name)) {
        refuse("the name is an absolute path");
    }
#ifdef Q_OS_WIN
    if (name.contains(u':')) {
        refuse("the name holds a drive or stream separator");
    }
#endif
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
    if ((info.flag & 0x0001) != 0) {
        throw EInOutError(
            QStringLiteral("The entry \"%1\" of \"%2\" is encrypted").arg(name, archive));
    }
    return {name, name.endsWith(u'/'), entryTime(info)};
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path)) {
        throw EInOutError(QStringLiteral("Cannot create folder \"%1\"").arg(path));
    }
}

void extractCurrent(unzFile uf, const QString& target, const ArchiveEntry& entry,
                    const QString& archive) {
    makeFolder(QFileInfo(target).absolutePath());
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

qint64 dyxzip::wholeFileLimit() {
    return wholeFileLimitBytes.load(std::memory_order_relaxed);
}

void dyxzip::setWholeFileLimit(qint64 bytes) {
    wholeFileLimitBytes.store(bytes, std::memory_order_relaxed);
}

void TDYXUtils::ZIPFolder(const QString& aFile, const QString& aPath, bool lInFolder,
                          const TDYXZipProgressEvent& lEvent, QObject* lObject) {
    if (QFileInfo(aFile).isSymLink() || FileExists(aFile)) {
        platform::deleteFile(aFile);
    }
    const QString path = platform::withoutTrailingSeparator(aPath);
    const QString folderName = ownFolderName(path);
    if (folderName.isEmpty()) {
        lInFolder = false;
    }
    QuaZip zip(aFile);
    zip.setDataDescriptorWritingEnabled(false);

    if (aPath.isEmpty() || !DirectoryExists(aPath)) {
        throw EInOutError(QStringLiteral("The folder \"%1\" does not exist").arg(aPath));
    }
    std::vector<ListedFile> files;
    listFiles(aPath, QString(), files);

    if (!zip.open(QuaZip::mdCreate)) {
        throw EInOutError(QStringLiteral("Cannot create file \"%1\" (error %2)")
                              .arg(aFile)
                              .arg(zip.getZipError()));
    }
    ArchiveWriter writer(zip, aFile);
    const qint64 max = static_cast<qint64>(files.size()) - 1;
    qint64 position = 0;
    for (const ListedFile& file : files) {
        writer.add(file, lInFolder ? folderName + u'/' + file.relative : file.relative);
        if (lEvent) {
            lEvent(&zip, position, max, lObject);
        }
        ++position;
    }
    zip.close();
    if (zip.getZipError() != ZIP_OK) {
        throw EInOutError(QStringLiteral("Cannot write file \"%1\" (error %2)")
                              .arg(aFile)
                              .arg(zip.getZipError()));
    }
}

void TDYXUtils::UnzipFile(const QString& aFile, const QString& aPath) {
    QuaZip zip(aFile);
    if (!zip.open(QuaZip::mdUnzip)) {
        throw EInOutError(QStringLiteral("Cannot open the archive \"%1\" (error %2)")
                              .arg(aFile)
                              .arg(zip.getZipError()));
    }
    // Every name is checked before anything is written.
    std::vector<ArchiveEntry> entries;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        entries.push_back(readCurrentEntry(zip.getUnzFile(), aFile));
    }
    if (zip.getZipError() != UNZ_OK) {
        throw EInOutError(QStringLiteral("The archive \"%1\" is damaged (error %2)")
                              .arg(aFile)
                              .arg(zip.getZipError()));
    }
    const QDir base(aPath);
    std::size_t index = 0;
    for (bool more = zip.goToFirstFile(); more && index < entries.size();
         more = zip.goToNextFile(), ++index) {
        const ArchiveEntry& entry = entries[index];
        const QString target = base.filePath(entry.name);
        if (entry.folder) {
            makeFolder(target);
        } else {
            extractCurrent(zip.getUnzFile(), target, entry, aFile);
        }
    }
    zip.close();
}
