#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>

// Base64 of RFC 4648 section 4, with padding and without line breaks.

// Writes ((n + 2) / 3) * 4 characters; Output must hold them (platform::EConvertError otherwise).
std::size_t Base64EncodeBytes(std::span<const std::uint8_t> Input, std::span<char> Output);
// Decodes Input.size() / 4 groups of four characters (1 to 3 trailing characters are ignored);
// Output must hold (L / 4) * 3 bytes. Returns the number of bytes written. Characters outside
// the alphabet and "=" count as the value 0.
std::size_t Base64DecodeBytes(std::span<const char> Input, std::span<std::uint8_t> Output);

QByteArray Base64EncodeText(const QByteArray& Text);
// Encodes the UTF-16LE bytes of the text.
QString Base64EncodeText(const QString& Text);
QByteArray Base64DecodeText(const QByteArray& Text);
// The decoded bytes as UTF-16LE code units; an odd last byte is dropped.
QString Base64DecodeText(const QString& Text);
