#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <exception>
#include <optional>

#include "DYXUtils.h"
#include "crypt/DYXCrypt.h"
#include "platform/CodePages.h"
#include "platform/Exception.h"

using platform::EInOutError;
using platform::TStringList;

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype kHeuristicChunk = 128;

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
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
    if (bytes.startsWith(QByteArrayView(kUtf8Bom, 3))) {
        bytes = bytes.sliced(3);
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// The list's text trimmed of characters up to U+0020 is empty: every line is such characters.
bool isBlank(const TStringList& lines) {
    for (const QString& line : lines) {
        for (QChar c : line) {
            if (c.unicode() > 32) {
                return false;
            }
        }
    }
    return true;
}

QString pathFromFileName(const QString& name) {
    if (name.startsWith(QLatin1String("file:///"))) {
        return name.mid(8);
    }
    if (name.startsWith(QLatin1String("file://"))) {
        return name.mid(7);
    }
    return name;
}

void readAnsi(const QString& path, TStringList& list) {
    list.setText(platform::ansiCodec().decode(readWholeFile(path)));
}

}  // namespace

QString TDYXUtils::SaveTextToUTF8File(const QString& lContent, const QString& lFileName,
                                      const QString& lPassword) {
    if (!lPassword.isEmpty()) {
        TDYXCrypt().EncryptTextToFile(lContent, lFileName, lPassword, QStringLiteral("blowfish"));
        return lFileName;
    }
    TStringList lines;
    lines.setText(lContent);
    const QByteArray body = lines.text().toUtf8();
    QFile file(lFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw EInOutError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(lFileName, file.errorString()));
    }
    if (file.write(kUtf8Bom, 3) != 3 || file.write(body) != body.size() || !file.flush()) {
        throw EInOutError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(lFileName, file.errorString()));
    }
    return lFileName;
}

TStringList& TDYXUtils::LoadLinesFromFile(const QString& nFile, TStringList& L) {
    const QString path = pathFromFileName(nFile);
    if (!FileExists(path)) {
        return L;
    }
    if (!FileMayBeUTF8(path)) {
        readAnsi(path, L);
        return L;
    }
    bool decoded = false;
    try {
        if (const auto text = decodeUtf8Strictly(readWholeFile(path))) {
            L.setText(*text);
            decoded = !isBlank(L);
        }
    } catch (const std::exception&) {
        decoded = false;
    }
    if (!decoded) {
        readAnsi(path, L);
    }
    return L;
}

std::unique_ptr<TStringList> TDYXUtils::LoadLinesFromFile(const QString& nFile) {
    auto list = std::make_unique<TStringList>();
    LoadLinesFromFile(nFile, *list);
    return list;
}

QString TDYXUtils::LoadTextFromFile(const QString& nFile) {
    return LoadLinesFromFile(nFile)->text();
}

bool TDYXUtils::FileMayBeUTF8(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EInOutError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    }
    // Blocks of whole chunks keep memory bounded and give the same pairs as one buffer would.
    constexpr qsizetype kBlock = kHeuristicChunk * 512;
    QByteArray block(kBlock, Qt::Uninitialized);
    qint64 utf8Pairs = 0;
    qint64 otherPairs = 0;
    for (;;) {
        const qint64 got = file.read(block.data(), kBlock);
        if (got < 0) {
            throw EInOutError(
                QStringLiteral("Cannot read file \"%1\". %2").arg(FileName, file.errorString()));
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(block.constData());
        for (qint64 start = 0; start < got; start += kHeuristicChunk) {
            const qint64 n = std::min<qint64>(kHeuristicChunk, got - start);
            for (qint64 k = start; k + 1 < start + n; ++k) {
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
        if (got < kBlock) {
            break;
        }
    }
    return utf8Pairs >= otherPairs;
}
