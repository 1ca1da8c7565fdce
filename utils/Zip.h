#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QObject;
class QuaZip;

// The folder archive: a folder packed into a ZIP file with UTF-8 names and Deflate, and a ZIP
// file unpacked into a folder.
namespace utils::zip {

// Sender is the archive being written, Position the index of the file just added, Max the number
// of files minus one, lObject what the caller handed in.
using ProgressEvent =
    std::function<void(QuaZip* Sender, qint64 Position, qint64 Max, QObject* lObject)>;

// Files up to this size are deflated whole with libdeflate, several times faster than zlib but
// holding the file and its packed copy in memory; larger files stream through zlib so memory
// stays bounded.
inline constexpr qint64 kDefaultWholeFileLimit = 1LL << 30;

struct ZipOptions {
    qint64 wholeFileLimit = kDefaultWholeFileLimit;
};

// Packs every regular file under the folder, entry names relative to it (prefixed with the
// folder's own name when inFolder); an existing archive is replaced.
void zipFolder(const QString& archive, const QString& folder, bool inFolder,
               const ProgressEvent& event, QObject* object, const ZipOptions& options = {});

// Unpacks into the folder after checking that every name stays inside it.
void unzipFile(const QString& archive, const QString& folder);

}  // namespace utils::zip
