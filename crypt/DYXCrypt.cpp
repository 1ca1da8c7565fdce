/*
 * Seals texts and files under a password and computes text and file digests. A null object selects
 * the instance's own SHA-1 fHash or Blowfish fCipher. Each name-taking overload looks the
 * algorithm up in the catalogue, throws when the name is unknown, and forwards to its object
 * overload. Every keyed pass runs in the same order: pick the object, build a BurnGuard, key it
 * from the password, run the pass, and end the guard's scope. A sealed text is the 40-character
 * hex digest followed by the text, and checkSealed checks it on the way back. An encrypted file
 * carries the 20 raw digest bytes ahead of its ciphertext.
 */
#include "crypt/DYXCrypt.h"

#include <QBuffer>
#include <QFile>
#include <utility>

#include "cipher/Blowfish.h"
#include "cipher/SHA1.h"
#include "crypt/BurnGuard.h"
#include "crypt/CryptFiles.h"
#include "crypt/SealedTextWriter.h"
#include "platform/CodePages.h"
#include "platform/Exception.h"

using dyxcrypt::BurnGuard;

namespace {

// Raw SHA-1 digest length at the head of an encrypted file; DecryptFile reads exactly this many
// bytes back before the ciphertext.
constexpr qint64 kStoredDigestBytes = 20;
// Hex text of a 20-byte SHA-1 digest takes two characters per byte, 20 × 2 = 40, so checkSealed
// splits a sealed text at character 40.
constexpr qsizetype kDigestTextLength = 40;

// The result DecryptText and DecryptTextFromFile give in place of the text when its digest does
// not match.
const QString& failedCheck() {
    static const QString marker = QStringLiteral("@@");
    return marker;
}

// Returns a new object owned by the caller, or throws with the given message when the catalogue
// knows no such name.
std::unique_ptr<TCipher> requireCipher(const QString& name, const QString& message) {
    auto cipher = TDYXCrypt::CipherByName(name);
    if (!cipher) {
        throw platform::Exception(message);
    }
    return cipher;
}

std::unique_ptr<TCipher> requireCipher(const QString& name) {
    return requireCipher(name, QStringLiteral("Nieznany algorytm szyfrowania."));
}

std::unique_ptr<THash> requireHash(const QString& name) {
    auto hash = TDYXCrypt::HashByName(name);
    if (!hash) {
        throw platform::Exception(QStringLiteral("Nieznany algorytm hash."));
    }
    return hash;
}

// Keys the cipher from the password text with SHA-1 as the key hash in every encrypt and decrypt
// path, so one password keys both directions alike.
void keyFromPassword(TCipher& cipher, const QString& password) {
    cipher.InitStr(password, hashClassOf<TSHA1>());
}

QString hexText(const QByteArray& bytes) {
    // Upper-case hex, two characters per byte: the bytes 0x0a 0xff give "0AFF".
    return QString::fromLatin1(bytes.toHex().toUpper());
}

void writeAll(QFile& file, const QByteArray& bytes) {
    // A short write counts as a failure and throws, so callers never go on after partial output.
    if (file.write(bytes) != bytes.size()) {
        throw platform::EInOutError(QStringLiteral("Cannot write file \"%1\". %2")
                                        .arg(file.fileName(), file.errorString()));
    }
}

void requireWholeRead(const QFile& file, qint64 expected, qint64 read) {
    // read is the byte count a stream pass reports; any difference from the size taken before the
    // pass throws, e.g. 900 of 1000 bytes when the file shrank meanwhile.
    if (read != expected) {
        throw platform::EInOutError(
            QStringLiteral("File \"%1\" changed while it was read: %2 of %3 bytes.")
                .arg(file.fileName())
                .arg(read)
                .arg(expected));
    }
}

}  // namespace

TDYXCrypt::TDYXCrypt() : fHash(std::make_unique<TSHA1>()), fCipher(std::make_unique<TBlowfish>()) {}

TDYXCrypt::~TDYXCrypt() = default;

TCipher& TDYXCrypt::cipherOrDefault(TCipher* lCipher) const {
    // The instance's own object stands in for null; a given object is used as it is and stays the
    // caller's.
    return lCipher != nullptr ? *lCipher : *fCipher;
}

THash& TDYXCrypt::hashOrDefault(THash* lHash) const {
    return lHash != nullptr ? *lHash : *fHash;
}

QString TDYXCrypt::digestText(const QString& text) {
    // Always digests with fHash, the SHA-1 object set in the constructor, over the text without
    // ANSI conversion; sealing and checking both come here, so their digests agree.
    return HashText(text, fHash.get(), false);
}

QString TDYXCrypt::checkSealed(QString sealed) {
    // For "<40 hex><text>" stored is the hex part; a text shorter than 40 characters yields all of
    // it and an empty remainder, whose 40-character digest cannot equal that shorter part.
    const QString stored = sealed.left(kDigestTextLength);
    // In place: a document may be hundreds of megabytes.
    sealed.remove(0, kDigestTextLength);
    // Recomputes the digest of the remainder and compares it as text, which works because hexText
    // always writes upper case.
    return digestText(sealed) == stored ? sealed : failedCheck();
}

QString TDYXCrypt::HashText(const QString& S, THash* lHash, bool lConvertToAnsi) {
    THash& hash = hashOrDefault(lHash);
    // The guard spans Init to Final, so a caller-given hash is handled by it as well.
    const BurnGuard guard(hash);
    hash.Init();
    if (lConvertToAnsi) {
        // The ANSI bytes depend on the platform code page, so this path can digest the same text
        // differently from the UTF-16 path below.
        hash.UpdateStr(platform::ansiCodec().encode(S));
    } else {
        hash.UpdateStr(S);
    }
    return hexText(hash.Final());
}

QString TDYXCrypt::HashText(const QString& S, const QString& Algorithm, bool lConvertToAnsi) {
    const auto hash = requireHash(Algorithm);
    return HashText(S, hash.get(), lConvertToAnsi);
}

QByteArray TDYXCrypt::HashFileBytes(const QString& FM, THash* lHash) {
    THash& hash = hashOrDefault(lHash);
    const BurnGuard guard(hash);
    hash.Init();
    QFile file(FM);
    dyxcrypt::openForReading(file);
    // Size is taken once before the pass; requireWholeRead then checks the position reached
    // against it, so a file that grows or shrinks during the pass throws instead of giving a
    // digest of part of it.
    const qint64 size = file.size();
    hash.UpdateStream(file, size);
    requireWholeRead(file, size, file.pos());
    file.close();
    return hash.Final();
}

QByteArray TDYXCrypt::HashFileBytes(const QString& FM, const QString& Algorithm) {
    const auto hash = requireHash(Algorithm);
    return HashFileBytes(FM, hash.get());
}

QString TDYXCrypt::HashFile(const QString& FM, THash* lHash) {
    return hexText(HashFileBytes(FM, lHash));
}

QString TDYXCrypt::HashFile(const QString& FM, const QString& Algorithm) {
    const auto hash = requireHash(Algorithm);
    return HashFile(FM, hash.get());
}

QString TDYXCrypt::EncryptText(const QString& AData, const QString& APass, TCipher* lCipher) {
    TCipher& cipher = cipherOrDefault(lCipher);
    // Digest first, then the text: checkSealed relies on this order and on the fixed 40-character
    // head.
    const QString sealed = digestText(AData) + AData;
    // The digest is taken before keying; the guard covers only keying and the encryption.
    const BurnGuard guard(cipher);
    keyFromPassword(cipher, APass);
    return cipher.EncryptString(sealed);
}

QString TDYXCrypt::EncryptText(const QString& AData, const QString& APass,
                               const QString& AAlgorithm) {
    const auto cipher = requireCipher(AAlgorithm, QStringLiteral("Nieznany algorytm szyfrowania!"));
    return EncryptText(AData, APass, cipher.get());
}

QString TDYXCrypt::DecryptText(const QString& AData, const QString& APass, TCipher* lCipher) {
    TCipher& cipher = cipherOrDefault(lCipher);
    QString sealed;
    {
        // The guard's scope closes before checkSealed, so the cipher is done with before a
        // possibly large text is digested.
        const BurnGuard guard(cipher);
        keyFromPassword(cipher, APass);
        sealed = cipher.DecryptString(AData);
    }
    return checkSealed(std::move(sealed));
}

QString TDYXCrypt::DecryptText(const QString& AData, const QString& APass,
                               const QString& AAlgorithm) {
    const auto cipher = requireCipher(AAlgorithm);
    return DecryptText(AData, APass, cipher.get());
}

void TDYXCrypt::EncryptTextToFile(const QString& S, const QString& FM, const QString& Pass,
                                  TCipher* lCipher) {
    TCipher& cipher = cipherOrDefault(lCipher);
    // Hex digest text is ASCII, so its Latin-1 bytes equal its UTF-8 bytes and decode back to the
    // same 40 characters in DecryptTextFromFile.
    const QByteArray digest = digestText(S).toLatin1();
    QFile file(FM);
    // The file is created before keying, so a failure to create it throws before the cipher is
    // touched.
    dyxcrypt::createForWriting(file);
    {
        const BurnGuard guard(cipher);
        keyFromPassword(cipher, Pass);
        dyxcrypt::writeSealedText(cipher, digest, S, file);
    }
    dyxcrypt::finishWriting(file);
}

void TDYXCrypt::EncryptTextToFile(const QString& S, const QString& FM, const QString& Pass,
                                  const QString& Algorithm) {
    const auto cipher = requireCipher(Algorithm);
    EncryptTextToFile(S, FM, Pass, cipher.get());
}

QString TDYXCrypt::DecryptTextFromFile(const QString& FM, const QString& Pass, TCipher* lCipher) {
    TCipher& cipher = cipherOrDefault(lCipher);
    QString sealed;
    {
        QFile file(FM);
        dyxcrypt::openForReading(file);
        QByteArray plain;
        // The whole plain text is collected in memory before decoding, since the digest check
        // needs all of it.
        QBuffer memory(&plain);
        memory.open(QIODevice::WriteOnly);
        {
            const BurnGuard guard(cipher);
            keyFromPassword(cipher, Pass);
            cipher.DecryptStream(file, memory, file.size());
        }
        memory.close();
        // Decodes head and text together; the 40 ASCII head bytes become the first 40 characters
        // that checkSealed splits off.
        sealed = QString::fromUtf8(plain);
    }
    return checkSealed(std::move(sealed));
}

QString TDYXCrypt::DecryptTextFromFile(const QString& FM, const QString& Pass,
                                       const QString& Algorithm) {
    const auto cipher = requireCipher(Algorithm);
    return DecryptTextFromFile(FM, Pass, cipher.get());
}

void TDYXCrypt::EncryptFile(const QString& FM1, const QString& FM2, const QString& Pass,
                            TCipher* lCipher) {
    TCipher& cipher = cipherOrDefault(lCipher);
    // The digest always comes from fHash as 20 SHA-1 bytes, whatever cipher is used, matching
    // kStoredDigestBytes in DecryptFile; it is a pass of its own before the source is opened for
    // encryption.
    const QByteArray digest = HashFileBytes(FM1, fHash.get());
    const bool replacing = FM1 == FM2;
    // Example: encrypting "a.txt" onto itself writes "a.txt.new" first and replaces "a.txt" only
    // after the whole output is finished.
    const QString target = replacing ? FM2 + QStringLiteral(".new") : FM2;
    dyxcrypt::refuseSameFile(FM1, target);
    QFile source(FM1);
    dyxcrypt::openForReading(source);
    QFile output(target);
    dyxcrypt::createForWriting(output);
    try {
        // The raw digest goes in front of the ciphertext before the cipher is keyed, so these
        // bytes are not encrypted.
        writeAll(output, digest);
        const qint64 size = source.size();
        qint64 read = 0;
        {
            const BurnGuard guard(cipher);
            keyFromPassword(cipher, Pass);
            read = cipher.EncryptStream(source, output, size);
        }
        // Checked after the guard's scope, so a short read throws with the cipher already released
        // and the catch removes the target.
        requireWholeRead(source, size, read);
        dyxcrypt::finishWriting(output);
    } catch (...) {
        // A partial target is never left behind as if it were complete.
        output.close();
        QFile::remove(target);
        throw;
    }
    source.close();
    // Reached only after the output is complete and the source closed: the original is removed,
    // then the finished copy takes its name.
    if (replacing) {
        dyxcrypt::removeFile(FM1);
        dyxcrypt::renameFile(target, FM1);
    }
}

void TDYXCrypt::EncryptFile(const QString& FM1, const QString& FM2, const QString& Pass,
                            const QString& Algorithm) {
    const auto cipher = requireCipher(Algorithm);
    EncryptFile(FM1, FM2, Pass, cipher.get());
}

bool TDYXCrypt::DecryptFile(const QString& FM1, const QString& FM2, const QString& Pass,
                            TCipher* lCipher) {
    TCipher& cipher = cipherOrDefault(lCipher);
    // Unlike EncryptFile, equal names get no temporary file here; the check is called on the two
    // names as given.
    dyxcrypt::refuseSameFile(FM1, FM2);
    QFile source(FM1);
    dyxcrypt::openForReading(source);
    QFile output(FM2);
    dyxcrypt::createForWriting(output);
    bool verified = false;
    try {
        // Fewer than 20 bytes read means the file holds no full digest, and verified then stays
        // false below.
        const QByteArray stored = source.read(kStoredDigestBytes);
        // Ciphertext length after the head, never negative: a 1020-byte file gives 1000, a 15-byte
        // file gives 0.
        const qint64 remaining = qMax<qint64>(source.size() - kStoredDigestBytes, 0);
        qint64 read = 0;
        {
            const BurnGuard guard(cipher);
            keyFromPassword(cipher, Pass);
            read = cipher.DecryptStream(source, output, remaining);
        }
        dyxcrypt::finishWriting(output);
        source.close();
        // All three must hold: a full head, every ciphertext byte decrypted, and the SHA-1 of the
        // written plain file equal to the stored digest; the file is hashed again from disk after
        // it is finished and closed.
        verified = stored.size() == kStoredDigestBytes && read == remaining &&
                   HashFileBytes(FM2, fHash.get()).left(kStoredDigestBytes) == stored;
    } catch (...) {
        // Unverified plain text is not left behind.
        output.close();
        QFile::remove(FM2);
        throw;
    }
    // A mismatch is reported by the return value rather than an exception, and the plain output is
    // deleted in that case too.
    if (!verified) {
        QFile::remove(FM2);
    }
    return verified;
}

bool TDYXCrypt::DecryptFile(const QString& FM1, const QString& FM2, const QString& Pass,
                            const QString& Algorithm) {
    const auto cipher = requireCipher(Algorithm);
    return DecryptFile(FM1, FM2, Pass, cipher.get());
}
