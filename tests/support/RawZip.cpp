/*
 * Parses a ZIP file's headers by hand, and writes archives through QuaZip with entry names and
 * flags chosen byte for byte. inspectZip finds the end record and walks the central directory,
 * following each entry to its local header. It keeps fields from both headers so tests can compare
 * them. On any bad header it sets error, leaves valid false and keeps the entries read so far.
 */
#include "RawZip.h"

#include <QFile>
#include <quazip/quazip.h>
#include <quazip/zip.h>
#include <stdexcept>

namespace {

// Little-endian: the bytes 0x34 0x12 give 0x1234. Each byte is cast to unsigned char first so it
// is not sign-extended. There is no bounds check, so callers check sizes first.
std::uint16_t u16(const QByteArray& b, qsizetype at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::uint32_t u32(const QByteArray& b, qsizetype at) {
    return static_cast<std::uint32_t>(u16(b, at)) |
           (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

}  // namespace

RawZip inspectZip(const QString& path) {
    RawZip zip;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        zip.error = QStringLiteral("cannot open");
        return zip;
    }
    const QByteArray b = file.readAll();
    // The search runs from the end because an archive comment may follow the record. 22 bytes is
    // the record's fixed size.
    const qsizetype eocd = b.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0 || eocd + 22 > b.size()) {
        zip.error = QStringLiteral("no end record");
        return zip;
    }
    // The total entry count sits at offset 10 and the central directory's start at 16.
    const std::uint16_t count = u16(b, eocd + 10);
    qsizetype at = u32(b, eocd + 16);
    for (std::uint16_t i = 0; i < count; ++i) {
        // Each central header has a 46-byte fixed part that starts with the PK\1\2 signature.
        if (at + 46 > b.size() || u32(b, at) != 0x02014b50) {
            zip.error = QStringLiteral("bad central header %1").arg(i);
            return zip;
        }
        RawZipEntry e;
        e.versionMadeBy = u16(b, at + 4);
        e.centralFlags = u16(b, at + 8);
        e.centralMethod = u16(b, at + 10);
        e.dosTime = u16(b, at + 12);
        e.dosDate = u16(b, at + 14);
        e.crc = u32(b, at + 16);
        e.compressedSize = u32(b, at + 20);
        e.uncompressedSize = u32(b, at + 24);
        const std::uint16_t nameLength = u16(b, at + 28);
        const std::uint16_t extraLength = u16(b, at + 30);
        const std::uint16_t commentLength = u16(b, at + 32);
        e.externalAttributes = u32(b, at + 38);
        // Offset of this entry's local header, which is checked separately below.
        const qsizetype local = u32(b, at + 42);
        e.name = b.mid(at + 46, nameLength);
        // A local header has a 30-byte fixed part with the PK\3\4 signature, and its name length
        // sits at offset 26.
        if (local + 30 > b.size() || u32(b, local) != 0x04034b50) {
            zip.error = QStringLiteral("bad local header %1").arg(i);
            return zip;
        }
        e.localFlags = u16(b, local + 6);
        e.localMethod = u16(b, local + 8);
        e.localName = b.mid(local + 30, u16(b, local + 26));
        zip.entries.push_back(e);
        // The next central header follows this one's name, extra field and comment.
        at += 46 + nameLength + extraLength + commentLength;
    }
    // valid is set only after all count headers have been read.
    zip.valid = true;
    return zip;
}

void writeCraftedZip(const QString& path, const std::vector<CraftedEntry>& entries) {
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate)) {
        throw std::runtime_error("cannot create the crafted archive");
    }
    for (const CraftedEntry& e : entries) {
        zip_fileinfo info{};
        // Packs year-since-1980, month, day, hour, minute and two-second units into their DOS bit
        // fields, so every entry gets the same fixed timestamp.
        info.dosDate = (41U << 25) | (3U << 21) | (4U << 16) | (5U << 11) | (6U << 5) | 4U;
        // The name goes in as raw bytes. Deflate runs at level 6 with -MAX_WBITS, giving a raw
        // stream. The 0x0800 flag base sets general-purpose bit 11, which marks the name as UTF-8.
        // Any failing step throws.
        if (zipOpenNewFileInZip4_64(zip.getZipFile(), e.name.constData(), &info, nullptr, 0,
                                    nullptr, 0, nullptr, Z_DEFLATED, 6, 0, -MAX_WBITS,
                                    DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                    e.utf8Flag ? 0x0800 : 0, 0) != ZIP_OK ||
            zipWriteInFileInZip(zip.getZipFile(), e.data.constData(),
                                static_cast<unsigned>(e.data.size())) != ZIP_OK ||
            zipCloseFileInZip(zip.getZipFile()) != ZIP_OK) {
            throw std::runtime_error("cannot write a crafted entry");
        }
    }
    // Closing writes the central directory and end record; without it inspectZip would find no end
    // record.
    zip.close();
}
