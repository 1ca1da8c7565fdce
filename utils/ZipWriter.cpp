#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <libdeflate.h>
#include <memory>
#include <quazip/quazip.h>
#include <quazip/zip.h>
#include <vector>

#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "utils/Files.h"
#include "utils/Zip.h"
#include "utils/ZipFormat.h"
#include "utils/ZipHost.h"

using platform::EInOutError;

namespace utils::zip {

namespace {

constexpr qint64 kStreamChunk = 1 << 20;
constexpr int kDeflateLevel = 6;
constexpr quint32 kZip64Threshold = 0xFFFFFFFFU;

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

class ArchiveWriter {
  public:
    ArchiveWriter(QuaZip& zip, const QString& archive, const ZipOptions& options)
        : zip_(zip),
          archive_(archive),
          options_(options),
          compressor_(libdeflate_alloc_compressor(kDeflateLevel)) {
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
        const host::EntryAttributes attributes = host::entryAttributes(file.path, zip64);
        zip_fileinfo info{};
        info.dosDate = dosDateTime(QFileInfo(file.path).lastModified());
        info.external_fa = attributes.external;
        const QByteArray name = entryName.toUtf8();
        if (size <= options_.wholeFileLimit) {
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
    ZipOptions options_;
    Compressor compressor_;
    QByteArray input_;
    std::vector<unsigned char> output_;
};

}  // namespace

void zipFolder(const QString& archive, const QString& folder, bool inFolder,
               const ProgressEvent& event, QObject* object, const ZipOptions& options) {
    if (QFileInfo(archive).isSymLink() || files::fileExists(archive)) {
        platform::deleteFile(archive);
    }
    const QString path = platform::withoutTrailingSeparator(folder);
    const QString folderName = host::ownFolderName(path);
    if (folderName.isEmpty()) {
        inFolder = false;
    }
    QuaZip zip(archive);
    zip.setDataDescriptorWritingEnabled(false);

    if (folder.isEmpty() || !files::directoryExists(folder)) {
        throw EInOutError(QStringLiteral("The folder \"%1\" does not exist").arg(folder));
    }
    std::vector<ListedFile> listed;
    listFiles(folder, QString(), listed);

    if (!zip.open(QuaZip::mdCreate)) {
        throw EInOutError(QStringLiteral("Cannot create file \"%1\" (error %2)")
                              .arg(archive)
                              .arg(zip.getZipError()));
    }
    ArchiveWriter writer(zip, archive, options);
    const qint64 max = static_cast<qint64>(listed.size()) - 1;
    qint64 position = 0;
    for (const ListedFile& file : listed) {
        writer.add(file, inFolder ? folderName + u'/' + file.relative : file.relative);
        if (event) {
            event(&zip, position, max, object);
        }
        ++position;
    }
    zip.close();
    if (zip.getZipError() != ZIP_OK) {
        throw EInOutError(QStringLiteral("Cannot write file \"%1\" (error %2)")
                              .arg(archive)
                              .arg(zip.getZipError()));
    }
}

}  // namespace utils::zip
