/*
 * Opens a file read-only and exposes its whole content as one span, mapped when QFile::map
 * succeeds and read into buffer_ otherwise. Any failure raises Error naming `what` and the path.
 */
#include "FileBytes.h"

#include "paradox/Error.h"

namespace paradox {

FileBytes::FileBytes(const QString& path, const char* what) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot open the %1 file %2: %3")
                 .arg(QLatin1String(what), path, file_.errorString()));
    }
    const qint64 size = file_.size();
    // An empty file leaves span_ empty, with neither a mapping nor a read.
    if (size == 0) {
        return;
    }
    // A mapping stays valid while file_ is open, so the span lasts as long as this object.
    if (uchar* mapped = file_.map(0, size)) {
        span_ = bytes::Span(mapped, static_cast<std::size_t>(size));
        return;
    }
    buffer_ = file_.readAll();
    // A short read is refused rather than exposed as a partial file.
    if (buffer_.size() != size) {
        fail(QStringLiteral("cannot read the %1 file %2: %3 of %4 bytes read")
                 .arg(QLatin1String(what), path)
                 .arg(buffer_.size())
                 .arg(size));
    }
    span_ = bytes::Span(reinterpret_cast<const std::uint8_t*>(buffer_.constData()),
                        static_cast<std::size_t>(buffer_.size()));
}

FileBytes::~FileBytes() = default;

}  // namespace paradox
