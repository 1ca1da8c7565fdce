#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

// Base64 for content carried inside text formats: the RFC 4648 alphabet with "=" padding, laid
// out in MIME lines. This is not the cipher engine's codec (no line breaks there) and the two
// must stay apart: stored texts of each kind are read back by their own side.
namespace utils::base64 {

// Base64 with CR LF after every 76 characters, also after a full last line.
QByteArray encodeLines(const QByteArray& bytes);
// Skips every character outside the alphabet (line breaks, blanks, "="); four alphabet
// characters give three bytes and a last incomplete group the whole bytes it completes.
QByteArray decodeSkipping(const QByteArray& text);

// The size of the device in bytes read from where it stands: it must stand at its start, and
// EInOutError tells when fewer bytes follow. An empty device gives "".
QString streamToBase64(QIODevice& in);
QString fileToBase64(const QString& fileName);

// A new buffer, open for reading and writing at position 0, with the decoded bytes. The text
// goes through the ANSI code page first; the byte form is read as it is.
std::unique_ptr<QBuffer> base64Stream(const QString& text);
std::unique_ptr<QBuffer> base64Stream(const QByteArray& text);

// The decoded bytes read as UTF-8 (malformed sequences become U+FFFD).
QString base64Str(const QString& text);
// Base64 of the text's bytes in the ANSI code page, where "?" stands for what it cannot hold.
QString base64StrEnc(const QString& text);

// Write the decoded bytes when there is at least one and give true; otherwise touch nothing
// and give false.
bool base64StreamToFile(const QString& text, const QString& fileName);
bool base64StreamBytesToFile(const QByteArray& text, const QString& fileName);

// Create or replace the file with the bytes, or with one byte per character of the text (the
// ANSI code page's), also when there are none; true, or EInOutError.
bool streamBytesToFile(const QByteArray& bytes, const QString& fileName);
bool stringBytesToFile(const QString& text, const QString& fileName);

}  // namespace utils::base64
