#include "crypt/SealedTextWriter.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

#include "cipher/SecureMemory.h"
#include "platform/Exception.h"

namespace dyxcrypt {

namespace {

// Every piece but the last goes to the cipher in this size, a multiple of every block size, so
// the chain runs on exactly as over one buffer.
constexpr std::size_t kPieceBytes = 256 * 1024;
// UTF-16 units converted to UTF-8 at a time.
constexpr qsizetype kTextUnits = 32 * 1024;

class PieceWriter {
  public:
    PieceWriter(TCipher& cipher, QFile& file) : cipher_(cipher), file_(file), piece_(kPieceBytes) {}

    void append(const char* data, std::size_t size) {
        while (size > 0) {
            const std::size_t take = std::min(size, kPieceBytes - used_);
            std::memcpy(piece_.data() + used_, data, take);
            used_ += take;
            data += take;
            size -= take;
            if (used_ == kPieceBytes) {
                flush();
            }
        }
    }

    void finish() {
        if (used_ > 0) {
            flush();
        }
    }

  private:
    void flush() {
        cipher_.Encrypt(piece_.data(), piece_.data(), used_);
        const auto size = static_cast<qint64>(used_);
        if (file_.write(reinterpret_cast<const char*>(piece_.data()), size) != size) {
            throw platform::EInOutError(QStringLiteral("Cannot write file \"%1\". %2")
                                            .arg(file_.fileName(), file_.errorString()));
        }
        used_ = 0;
    }

    TCipher& cipher_;
    QFile& file_;
    cipher::SecureBytes piece_;
    std::size_t used_ = 0;
};

// Where the next text piece ends: never between the two halves of a surrogate pair, so each
// piece converts as it would inside the whole text.
qsizetype pieceEnd(QStringView text, qsizetype from) {
    qsizetype end = std::min(text.size(), from + kTextUnits);
    if (end < text.size() && text.at(end - 1).isHighSurrogate()) {
        --end;
    }
    return end;
}

}  // namespace

void writeSealedText(TCipher& cipher, QByteArrayView head, QStringView text, QFile& file) {
    PieceWriter writer(cipher, file);
    writer.append(head.data(), static_cast<std::size_t>(head.size()));
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype end = pieceEnd(text, from);
        // The same conversion as the whole text's, unpaired surrogates included.
        const QByteArray utf8 = text.sliced(from, end - from).toUtf8();
        writer.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        from = end;
    }
    writer.finish();
}

}  // namespace dyxcrypt
