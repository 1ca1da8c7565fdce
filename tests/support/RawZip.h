#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Reads the raw headers of a ZIP file, independently of the library that wrote it.
struct RawZipEntry {
    QByteArray name;
    std::uint16_t versionMadeBy = 0;
    std::uint16_t centralFlags = 0;
    std::uint16_t localFlags = 0;
    std::uint16_t centralMethod = 0;
    std::uint16_t localMethod = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint32_t externalAttributes = 0;
    QByteArray localName;
};

struct RawZip {
    bool valid = false;
    QString error;
    std::vector<RawZipEntry> entries;
};

RawZip inspectZip(const QString& path);

// Writes an archive whose entry names are taken byte for byte, with or without the UTF-8 flag.
struct CraftedEntry {
    QByteArray name;
    QByteArray data;
    bool utf8Flag = false;
};
void writeCraftedZip(const QString& path, const std::vector<CraftedEntry>& entries);
