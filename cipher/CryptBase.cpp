/*
 * Implements the shared parts of the hash and cipher bases. Class references forward to their
 * descriptor, or give empty values and nullptr when null. THash keeps an initialised flag: Init
 * burns and starts a digest, Update and Final refuse to run without it, and Final burns, so each
 * digest needs a new Init. TCipher checks key sizes, derives keys from passphrase digests, and
 * runs streams in 8192-byte chunks through a wiped buffer. It also wraps the string transforms in
 * Base64, while TBlockCipher routes Encrypt and Decrypt by cipher mode.
 */
#include "cipher/CryptBase.h"

#include <QIODevice>
#include <QSysInfo>
#include <QtEndian>

#include "cipher/Base64Codec.h"
#include "cipher/SecureMemory.h"
#include "cipher/Utf16Le.h"
#include "platform/CodePages.h"

namespace {

// Shared by both stream loops; the big-endian UTF-16 path uses half of it as a count of 2-byte
// units.
constexpr qint64 kChunkSize = 8192;

// Built once on first use and shared by every key-size refusal.
const QString& invalidKeySize() {
    static const QString text = QStringLiteral("Invalid key size");
    return text;
}

void throwReadError(const QIODevice& device) {
    throw platform::EInOutError(QStringLiteral("Stream read failed: %1").arg(device.errorString()));
}

}  // namespace

QString THashClass::GetAlgorithm() const {
    return descriptor_ ? QString::fromLatin1(descriptor_->algorithm) : QString();
}

std::unique_ptr<THash> THashClass::Create() const {
    return descriptor_ ? descriptor_->create() : nullptr;
}

QString TCipherClass::GetAlgorithm() const {
    return descriptor_ ? QString::fromLatin1(descriptor_->algorithm) : QString();
}

std::unique_ptr<TCipher> TCipherClass::Create() const {
    return descriptor_ ? descriptor_->create() : nullptr;
}

// ---- THash

void THash::Init() {
    // Burn runs first so state left from an earlier digest is wiped before InitState sets the
    // start values; the flag is set only after both.
    Burn();
    InitState();
    fInitialized = true;
}

void THash::Update(const void* Buffer, std::size_t Size) {
    if (!fInitialized) {
        throw EHashError(QStringLiteral("Hash not initialized"));
    }
    // A zero size never reaches UpdateBytes, which may assume size > 0; Buffer is then not read.
    if (Size > 0) {
        UpdateBytes(static_cast<const std::uint8_t*>(Buffer), Size);
    }
}

void THash::Final(std::span<std::uint8_t> Digest) {
    if (!fInitialized) {
        throw EHashError(QStringLiteral("Hash not initialized"));
    }
    // A 160-bit hash needs 20 bytes; a larger Digest is accepted and only those first bytes are
    // written.
    const int bytes = GetHashSize() / 8;
    if (bytes < 0 || Digest.size() < static_cast<std::size_t>(bytes)) {
        throw EHashError(QStringLiteral("Digest buffer holds %1 bytes, %2 needed")
                             .arg(Digest.size())
                             .arg(bytes));
    }
    FinalDigest(Digest.data());
    // Burning after the digest means any further Update or Final throws until Init is called
    // again.
    Burn();
}

QByteArray THash::Final() {
    // qMax keeps a negative size from reaching the QByteArray constructor.
    QByteArray digest(qMax(GetHashSize() / 8, 0), '\0');
    Final(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(digest.data()),
                                  static_cast<std::size_t>(digest.size())));
    return digest;
}

void THash::Burn() {
    fInitialized = false;
}

void THash::UpdateStream(QIODevice& Stream, qint64 Size) {
    if (Size < 0) {
        throw EHashError(QStringLiteral("Negative stream size %1").arg(Size));
    }
    cipher::WipedArray<std::uint8_t, kChunkSize> buffer;
    qint64 remaining = Size;
    while (remaining > 0) {
        const qint64 want = qMin(remaining, kChunkSize);
        const qint64 got = Stream.read(reinterpret_cast<char*>(buffer.data()), want);
        if (got < 0) {
            throwReadError(Stream);
        }
        // A read of 0 bytes ends the loop without an error, so fewer than Size bytes may have been
        // hashed.
        if (got == 0) {
            break;
        }
        Update(buffer.data(), static_cast<std::size_t>(got));
        remaining -= want;
    }
}

void THash::UpdateStr(const QByteArray& Str) {
    Update(Str.constData(), static_cast<std::size_t>(Str.size()));
}

void THash::UpdateStr(const QString& Str) {
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // The string's own storage already holds the UTF-16LE bytes.
        Update(Str.utf16(), static_cast<std::size_t>(Str.size()) * sizeof(char16_t));
    } else {
        // Big-endian hosts convert in batches of up to 4096 units into a wiped buffer; 10000 units
        // go as 4096, 4096 and 1808.
        cipher::WipedArray<char16_t, kChunkSize / 2> units;
        for (qsizetype done = 0; done < Str.size();) {
            const qsizetype n = qMin<qsizetype>(Str.size() - done, units.size());
            qToLittleEndian<char16_t>(Str.utf16() + done, n, units.data());
            Update(units.data(), static_cast<std::size_t>(n) * sizeof(char16_t));
            done += n;
        }
    }
}

// ---- TCipher

void TCipher::Init(std::span<const std::uint8_t> Key, std::uint32_t Size,
                   std::span<const std::uint8_t> InitVector) {
    // Re-keying a keyed cipher wipes the old key before any check, so even a refused Init leaves
    // it burned.
    if (fInitialized) {
        Burn();
    }
    const int maxKeySize = GetMaxKeySize();
    // Size 12 passes (a multiple of 4, at least 8) and uses 1 byte, Size 10 is refused, and a
    // class whose GetMaxKeySize is -1 refuses every size.
    if (Size == 0 || Size % 4 != 0 || Size < 8 || maxKeySize < 0 ||
        Size > static_cast<std::uint32_t>(maxKeySize) || Key.size() < Size / 8) {
        throw ECipherError(invalidKeySize());
    }
    // Set before InitKey, which may rely on it; if InitKey throws, the catch burns so a failed
    // Init leaves the cipher unkeyed.
    fInitialized = true;
    try {
        InitKey(Key.first(Size / 8), Size, InitVector);
    } catch (...) {
        Burn();
        throw;
    }
}

void TCipher::initFromDigest(std::span<const std::uint8_t> passphrase, THashClass hashType) {
    if (fInitialized) {
        Burn();
    }
    try {
        const int hashSize = hashType.GetHashSize();
        if (hashSize <= 0) {
            throw ECipherError(invalidKeySize());
        }
        // One byte per 8 digest bits, e.g. 20 bytes for a 160-bit hash.
        cipher::SecureBytes digest(static_cast<std::size_t>(hashSize) / 8);
        {
            // The hash lives only in this scope, so it is destroyed before the cipher is keyed.
            const std::unique_ptr<THash> hash = hashType.Create();
            if (!hash) {
                throw ECipherError(invalidKeySize());
            }
            hash->Init();
            hash->Update(passphrase.data(), passphrase.size());
            hash->Final(digest.span());
        }
        const int maxKeySize = GetMaxKeySize();
        // The key is the digest cut to the cipher's limit: a 512-bit digest keys a 448-bit cipher
        // with its first 56 bytes, and a 160-bit digest keys it with all 20.
        const int keySize = maxKeySize < hashSize ? maxKeySize : hashSize;
        try {
            Init(digest.span(), static_cast<std::uint32_t>(keySize));
        } catch (...) {
            // The digest is overwritten on both the failure and the success path.
            digest.fill(0xFF);
            throw;
        }
        digest.fill(0xFF);
    } catch (...) {
        if (fInitialized) {
            Burn();
        }
        // Every failure, including the key-size ones above, ends here, burning a cipher that got
        // keyed and raising this single message.
        throw ECipherError(QStringLiteral("Unable to allocate sufficient memory for hash digest"));
    }
}

void TCipher::InitStr(const QByteArray& Key, THashClass HashType) {
    initFromDigest(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(Key.constData()),
                                      static_cast<std::size_t>(Key.size())),
        HashType);
}

void TCipher::InitStr(const QString& Key, THashClass HashType) {
    // The UTF-16LE copy is zero-filled on both the failure and the success path.
    QByteArray bytes = cipher::utf16LeBytes(Key);
    try {
        initFromDigest(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                          static_cast<std::size_t>(bytes.size())),
            HashType);
    } catch (...) {
        cipher::secureFill(bytes.data(), static_cast<std::size_t>(bytes.size()), 0);
        throw;
    }
    cipher::secureFill(bytes.data(), static_cast<std::size_t>(bytes.size()), 0);
}

void TCipher::Burn() {
    fInitialized = false;
}

template <typename Transform>
qint64 TCipher::processStream(QIODevice& in, QIODevice& out, qint64 size, Transform transform) {
    if (size < 0) {
        throw ECipherError(QStringLiteral("Negative stream size %1").arg(size));
    }
    cipher::WipedArray<std::uint8_t, kChunkSize> buffer;
    auto* data = reinterpret_cast<char*>(buffer.data());
    qint64 total = 0;
    qint64 remaining = size;
    while (remaining > 0) {
        const qint64 want = qMin(remaining, kChunkSize);
        const qint64 got = in.read(data, want);
        if (got < 0) {
            throwReadError(in);
        }
        if (got == 0) {
            break;
        }
        // total counts bytes read, which are also the bytes written, so it can be less than size
        // when the input ends early.
        total += got;
        // The transform works in place on the chunk, and the same bytes are then written out.
        transform(data, static_cast<std::size_t>(got));
        if (out.write(data, got) != got) {
            throw platform::EInOutError(
                QStringLiteral("Stream write failed: %1").arg(out.errorString()));
        }
        remaining -= want;
    }
    return total;
}

qint64 TCipher::EncryptStream(QIODevice& InStream, QIODevice& OutStream, qint64 Size) {
    // Passing one pointer as both input and output relies on the in-place support every data
    // operation must give.
    return processStream(InStream, OutStream, Size,
                         [this](char* data, std::size_t n) { Encrypt(data, data, n); });
}

qint64 TCipher::DecryptStream(QIODevice& InStream, QIODevice& OutStream, qint64 Size) {
    return processStream(InStream, OutStream, Size,
                         [this](char* data, std::size_t n) { Decrypt(data, data, n); });
}

QByteArray TCipher::EncryptString(const QByteArray& Str) {
    // The output has the input's length; for block ciphers EncryptForString is 8-bit CFB, whatever
    // the mode.
    QByteArray result(Str.size(), '\0');
    EncryptForString(Str.constData(), result.data(), static_cast<std::size_t>(Str.size()));
    return Base64EncodeText(result);
}

QByteArray TCipher::DecryptString(const QByteArray& Str) {
    QByteArray bytes = Base64DecodeText(Str);
    DecryptForString(bytes.constData(), bytes.data(), static_cast<std::size_t>(bytes.size()));
    return bytes;
}

QString TCipher::EncryptString(const QString& Str) {
    const QByteArray plain = cipher::utf16LeBytes(Str);
    QByteArray result(plain.size(), '\0');
    EncryptForString(plain.constData(), result.data(), static_cast<std::size_t>(plain.size()));
    return QString::fromLatin1(Base64EncodeText(result));
}

QString TCipher::DecryptString(const QString& Str) {
    // The text is converted through the ANSI code page before Base64 decoding.
    QByteArray bytes = Base64DecodeText(platform::ansiCodec().encode(Str));
    // Dropping an odd last byte keeps whole UTF-16 units; 7 decoded bytes become 6, i.e. 3 units.
    bytes.truncate(bytes.size() - bytes.size() % 2);
    DecryptForString(bytes.constData(), bytes.data(), static_cast<std::size_t>(bytes.size()));
    return cipher::fromUtf16LeBytes(bytes);
}

// ---- TBlockCipher

void TBlockCipher::Encrypt(const void* Indata, void* Outdata, std::size_t Size) {
    // The switch has no default, so a value outside the five named modes leaves Outdata untouched.
    switch (fCipherMode) {
        case TCipherMode::cmCBC:
            EncryptCBC(Indata, Outdata, Size);
            break;
        case TCipherMode::cmCFB8bit:
            EncryptCFB8bit(Indata, Outdata, Size);
            break;
        case TCipherMode::cmCFBblock:
            EncryptCFBblock(Indata, Outdata, Size);
            break;
        case TCipherMode::cmOFB:
            EncryptOFB(Indata, Outdata, Size);
            break;
        case TCipherMode::cmCTR:
            EncryptCTR(Indata, Outdata, Size);
            break;
    }
}

void TBlockCipher::Decrypt(const void* Indata, void* Outdata, std::size_t Size) {
    switch (fCipherMode) {
        case TCipherMode::cmCBC:
            DecryptCBC(Indata, Outdata, Size);
            break;
        case TCipherMode::cmCFB8bit:
            DecryptCFB8bit(Indata, Outdata, Size);
            break;
        case TCipherMode::cmCFBblock:
            DecryptCFBblock(Indata, Outdata, Size);
            break;
        case TCipherMode::cmOFB:
            DecryptOFB(Indata, Outdata, Size);
            break;
        case TCipherMode::cmCTR:
            DecryptCTR(Indata, Outdata, Size);
            break;
    }
}
