/*
 * Turns bytes into Base64 text in 76-character lines that end in CR LF, and turns such text back
 * into bytes, buffers, UTF-8 strings or files. Every encoding path runs through encodeLines and
 * every decoding path through decodeSkipping. QString input is first narrowed to the ANSI code
 * page by ansiBytes. File output goes through writeFile, which truncates the file and raises
 * EInOutError when opening, writing all bytes or flushing fails; writeAnyBytes adds the rule that
 * empty decoded output leaves the file untouched.
 */
#include "Base64.h"

#include <QFile>
#include <algorithm>

#include "platform/CodePages.h"
#include "platform/Exception.h"

using platform::EInOutError;

namespace utils::base64 {

namespace {

constexpr qsizetype kLineLength = 76;

void writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw EInOutError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    }
    // A short write fails here just as a failed flush does, so a partly written file is never
    // reported as success.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        throw EInOutError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
    }
}

std::unique_ptr<QBuffer> bufferWith(const QByteArray& bytes) {
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    // A QBuffer opened without Append starts at position 0, so readers see the decoded bytes from
    // the start.
    buffer->open(QIODevice::ReadWrite);
    return buffer;
}

bool writeAnyBytes(const QByteArray& bytes, const QString& fileName) {
    // Returning before writeFile means an existing file keeps its content when nothing decodes.
    if (bytes.isEmpty()) {
        return false;
    }
    writeFile(fileName, bytes);
    return true;
}

// One byte per character: the system's ANSI code page, "?" for what it cannot hold.
QByteArray ansiBytes(const QString& text) {
    return platform::ansiCodec().encode(text);
}

}  // namespace

QByteArray encodeLines(const QByteArray& bytes) {
    const QByteArray plain = bytes.toBase64();
    QByteArray out;
    // Each full line adds two bytes for CR LF: 100 input bytes give 136 characters, which is one
    // full line, so 138 bytes are reserved.
    out.reserve(plain.size() + plain.size() / kLineLength * 2);
    for (qsizetype at = 0; at < plain.size(); at += kLineLength) {
        const QByteArrayView line =
            QByteArrayView(plain).sliced(at).first(std::min(kLineLength, plain.size() - at));
        out.append(line);
        // Only a line of full length gets CR LF, so 152 characters end in CR LF while 136
        // characters end after their last 60 without one.
        if (line.size() == kLineLength) {
            out.append("\r\n");
        }
    }
    return out;
}

QByteArray decodeSkipping(const QByteArray& text) {
    // Without AbortOnBase64DecodingErrors Qt passes over every character outside the alphabet,
    // "=" included, and keeps the bits of a last incomplete group that fill whole bytes.
    return QByteArray::fromBase64(text);
}

QString streamToBase64(QIODevice& in) {
    const qint64 size = in.size();
    // A zero size returns before the readability check, so even an unopened empty device gives "".
    if (size <= 0) {
        return {};
    }
    if (!in.isReadable()) {
        throw EInOutError(QStringLiteral("Stream read error: the stream is not open for reading"));
    }
    const QByteArray bytes = in.read(size);
    // in.size() counts from the device's start while read begins where it stands, so a device
    // moved past its start falls short here and raises.
    if (bytes.size() != size) {
        throw EInOutError(QStringLiteral("Stream read error: %1 of %2 bytes could be read")
                              .arg(std::max<qint64>(bytes.size(), 0))
                              .arg(size));
    }
    // Base64 output is plain ASCII, so Latin-1 maps each byte to one character.
    return QString::fromLatin1(encodeLines(bytes));
}

QString fileToBase64(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EInOutError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    }
    return streamToBase64(file);
}

std::unique_ptr<QBuffer> base64Stream(const QString& text) {
    return bufferWith(decodeSkipping(ansiBytes(text)));
}

std::unique_ptr<QBuffer> base64Stream(const QByteArray& text) {
    return bufferWith(decodeSkipping(text));
}

QString base64Str(const QString& text) {
    return QString::fromUtf8(decodeSkipping(ansiBytes(text)));
}

QString base64StrEnc(const QString& text) {
    return QString::fromLatin1(encodeLines(ansiBytes(text)));
}

bool base64StreamToFile(const QString& text, const QString& fileName) {
    return writeAnyBytes(base64Stream(text)->data(), fileName);
}

bool base64StreamBytesToFile(const QByteArray& text, const QString& fileName) {
    return writeAnyBytes(base64Stream(text)->data(), fileName);
}

bool streamBytesToFile(const QByteArray& bytes, const QString& fileName) {
    writeFile(fileName, bytes);
    return true;
}

bool stringBytesToFile(const QString& text, const QString& fileName) {
    writeFile(fileName, ansiBytes(text));
    return true;
}

}  // namespace utils::base64
