/*
 * Reads the entry headers of a ZIP archive straight from its bytes. It finds the
 * end-of-central-directory record, walks the central directory that record points to, and for each
 * entry also reads the local header at the stored offset. Any out-of-range read or wrong signature
 * makes the whole result empty.
 */
#include "ZipHeaders.h"

namespace {

// These are the standard ZIP record signatures, and below them the fixed sizes of the end record,
// the central header and the local header before their variable parts.
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kLocalSignature = 0x04034b50;
constexpr qsizetype kEndSize = 22;
constexpr qsizetype kCentralSize = 46;
constexpr qsizetype kLocalSize = 30;

// Reads 1 to 4 bytes little-endian, so the bytes 50 4b 05 06 give 0x06054b50. An out-of-range read
// gives nullopt, which also makes any comparison with a signature false.
std::optional<quint32> le(const QByteArray& b, qsizetype at, int bytes) {
    if (at < 0 || at + bytes > b.size()) {
        return std::nullopt;
    }
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<quint8>(b[at + i]);
    }
    return v;
}

}  // namespace

std::optional<std::vector<ZipEntryHeaders>> readZipHeaders(const QByteArray& archive) {
    // The end record is at least 22 bytes long, so the search starts 22 bytes from the end and
    // moves backwards, which tolerates an archive comment after the record.
    qsizetype end = archive.size() - kEndSize;
    while (end >= 0 && le(archive, end, 4) != kEndSignature) {
        --end;
    }
    if (end < 0) {
        return std::nullopt;
    }
    // The end record holds the total entry count at offset 10 and the central directory's offset
    // at offset 16.
    const auto count = le(archive, end + 10, 2);
    const auto offset = le(archive, end + 16, 4);
    if (!count || !offset) {
        return std::nullopt;
    }
    std::vector<ZipEntryHeaders> entries;
    qsizetype at = *offset;
    for (quint32 i = 0; i < *count; ++i) {
        if (le(archive, at, 4) != kCentralSignature) {
            return std::nullopt;
        }
        const auto nameLen = le(archive, at + 28, 2);
        const auto extraLen = le(archive, at + 30, 2);
        const auto commentLen = le(archive, at + 32, 2);
        const auto local = le(archive, at + 42, 4);
        // Only the name must fit in the archive; the extra and comment lengths are used just to
        // step to the next header.
        if (!nameLen || !extraLen || !commentLen || !local ||
            at + kCentralSize + *nameLen > archive.size()) {
            return std::nullopt;
        }
        ZipEntryHeaders e;
        const QByteArray name = archive.mid(at + kCentralSize, *nameLen);
        e.name = QString::fromUtf8(name);
        e.centralFlags = static_cast<quint16>(*le(archive, at + 8, 2));
        e.centralMethod = static_cast<quint16>(*le(archive, at + 10, 2));
        if (le(archive, *local, 4) != kLocalSignature) {
            return std::nullopt;
        }
        const auto localNameLen = le(archive, *local + 26, 2);
        if (!localNameLen) {
            return std::nullopt;
        }
        e.localFlags = static_cast<quint16>(le(archive, *local + 6, 2).value_or(0));
        e.localMethod = static_cast<quint16>(le(archive, *local + 8, 2).value_or(0));
        // Raw bytes are compared, so a name that differs only in encoding counts as different.
        e.localNameMatches = archive.mid(*local + kLocalSize, *localNameLen) == name;
        entries.push_back(e);
        // The 46 fixed bytes plus the three variable lengths reach the next central header.
        at += kCentralSize + *nameLen + *extraLen + *commentLen;
    }
    return entries;
}
