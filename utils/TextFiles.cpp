/*
 * Reads and writes the program's text files. Loading first asks fileMayBeUtf8 whether the bytes
 * pair up like UTF-8. If they do, the whole file is decoded strictly as UTF-8; when that fails,
 * throws or leaves only blank lines, the file is read again through the ANSI code page. Saving
 * either hands the text to TDYXCrypt under a password or writes a BOM and the UTF-8 body itself.
 * File URLs become paths before any reading.
 */
#include "TextFiles.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <exception>
#include <optional>

#include "crypt/DYXCrypt.h"
#include "platform/CodePages.h"
#include "platform/Exception.h"
#include "utils/Files.h"
#include "utils/Strings.h"

using platform::EInOutError;
using platform::TStringList;

namespace utils::textfiles {

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
// fileMayBeUtf8 counts byte pairs within chunks of this size; a pair that crosses a chunk border
// is not counted.
constexpr qsizetype kHeuristicChunk = 128;

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    // Open and read failures throw EInOutError with the path and Qt's error text.
    if (!file.open(QIODevice::ReadOnly)) {
        throw EInOutError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw EInOutError(
            QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    }
    return data;
}

std::optional<QString> decodeUtf8Strictly(QByteArrayView bytes) {
    // The first BOM is dropped here; with ConvertInitialBom set, any further leading BOM is kept
    // as a U+FEFF character instead of being skipped.
    if (bytes.startsWith(QByteArrayView(kUtf8Bom, 3))) {
        bytes = bytes.sliced(3);
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    // One invalid sequence fails the whole decode, and the caller then reads the file as ANSI.
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// The list's text would trim to nothing: every line is blank, and so are the breaks.
bool isBlank(const TStringList& lines) {
    // An empty list also counts as blank.
    return std::all_of(lines.begin(), lines.end(),
                       [](const QString& line) { return strings::isBlank(line); });
}

void readAnsi(const QString& path, TStringList& list) {
    list.setText(platform::ansiCodec().decode(readWholeFile(path)));
}

}  // namespace

QString saveTextToUtf8File(const QString& content, const QString& fileName,
                           const QString& password) {
    if (!password.isEmpty()) {
        // With a password, the content goes unchanged to the crypt class with the Blowfish cipher,
        // and none of the line handling below applies.
        TDYXCrypt().EncryptTextToFile(content, fileName, password, QStringLiteral("blowfish"));
        return fileName;
    }
    TStringList lines;
    // Passing through the list gives the body the list's own line breaks, whatever breaks the
    // content had.
    lines.setText(content);
    const QByteArray body = lines.text().toUtf8();
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw EInOutError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    }
    // The BOM, the body and the flush must all succeed; any failure throws EInOutError.
    if (file.write(kUtf8Bom, 3) != 3 || file.write(body) != body.size() || !file.flush()) {
        throw EInOutError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
    }
    return fileName;
}

TStringList& loadLinesFromFile(const QString& name, TStringList& lines) {
    const QString path = pathOfFileName(name);
    // A missing file returns the list untouched, not cleared.
    if (!files::fileExists(path)) {
        return lines;
    }
    // When the pairs lean toward single-byte text, UTF-8 is not tried at all.
    if (!fileMayBeUtf8(path)) {
        readAnsi(path, lines);
        return lines;
    }
    bool decoded = false;
    // Errors during the UTF-8 attempt are caught so the ANSI read still runs; that read may throw
    // its own error.
    try {
        if (const auto text = decodeUtf8Strictly(readWholeFile(path))) {
            lines.setText(*text);
            // A file that decodes but holds only blank lines is read again as ANSI.
            decoded = !isBlank(lines);
        }
    } catch (const std::exception&) {
        decoded = false;
    }
    if (!decoded) {
        readAnsi(path, lines);
    }
    return lines;
}

std::unique_ptr<TStringList> loadLinesFromFile(const QString& name) {
    auto list = std::make_unique<TStringList>();
    loadLinesFromFile(name, *list);
    return list;
}

// The result is the list's text, so line breaks come out as the list joins them.
QString loadTextFromFile(const QString& name) {
    return loadLinesFromFile(name)->text();
}

bool fileMayBeUtf8(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EInOutError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    }
    // Blocks of whole chunks keep memory bounded and give the same pairs as one buffer would.
    constexpr qsizetype kBlock = kHeuristicChunk * 512;
    // 128 × 512 = 65536 bytes, a whole number of chunks, so chunk borders fall at the same offsets
    // in every block.
    QByteArray block(kBlock, Qt::Uninitialized);
    qint64 utf8Pairs = 0;
    qint64 otherPairs = 0;
    for (;;) {
        const qint64 got = file.read(block.data(), kBlock);
        if (got < 0) {
            throw EInOutError(
                QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(block.constData());
        for (qint64 start = 0; start < got; start += kHeuristicChunk) {
            const qint64 n = std::min<qint64>(kHeuristicChunk, got - start);
            for (qint64 k = start; k + 1 < start + n; ++k) {
                // Only pairs whose second byte is 10xxxxxx count. A lead byte 11xxxxxx before it
                // counts for UTF-8, an ASCII byte counts against, and a 10xxxxxx byte counts for
                // neither.
                if ((bytes[k + 1] & 0xC0) != 0x80) {
                    continue;
                }
                if ((bytes[k] & 0xC0) == 0xC0) {
                    ++utf8Pairs;
                } else if (bytes[k] < 0x80) {
                    ++otherPairs;
                }
            }
        }
        // A read shorter than the block ends the loop, including a read of 0 at the end of the
        // file.
        if (got < kBlock) {
            break;
        }
    }
    // Ties go to UTF-8, so a file with no such pairs, like pure ASCII, counts as UTF-8.
    return utf8Pairs >= otherPairs;
}

QString pathOfFileName(const QString& name) {
    const QLatin1String scheme("file://");
    if (!name.startsWith(scheme)) {
        return name;
    }
    const QStringView rest = QStringView(name).sliced(scheme.size());
    if (rest.startsWith(u'/') && files::startsWithDrive(rest.sliced(1))) {
        return rest.sliced(1).toString();
    }
    return rest.toString();
}

}  // namespace utils::textfiles
