/*
 * Static one-call helpers that each build a temporary TDYXCrypt and forward to its instance
 * methods, either by algorithm name or with a local hash object. The MD5, SHA1 and SHA2 text
 * digests hash the text's ANSI bytes, unlike the instance's sealing digest. SHA2 resolves to
 * SHA-256 in the catalogue.
 */
#include "cipher/SHA1.h"
#include "cipher/pack/MD5.h"
#include "crypt/DYXCrypt.h"

QString TDYXCrypt::GHashText(const QString& AData, const QString& AAlgorithm, bool AConvertToAnsi) {
    TDYXCrypt crypt;
    return crypt.HashText(AData, AAlgorithm, AConvertToAnsi);
}

QString TDYXCrypt::MD5(const QString& AData) {
    return GHashText(AData, QStringLiteral("md5"), true);
}

QString TDYXCrypt::SHA1(const QString& AData) {
    return GHashText(AData, QStringLiteral("sha1"), true);
}

QString TDYXCrypt::SHA2(const QString& AData) {
    return GHashText(AData, QStringLiteral("sha2"), true);
}

QString TDYXCrypt::SHA1File(const QString& lFileName) {
    TDYXCrypt crypt;
    TSHA1 hash;
    return crypt.HashFile(lFileName, &hash);
}

QString TDYXCrypt::MD5File(const QString& lFileName) {
    TDYXCrypt crypt;
    TMD5 hash;
    return crypt.HashFile(lFileName, &hash);
}

QString TDYXCrypt::TextCrypt(const QString& S, const QString& P, const QString& Algorithm) {
    // Empty input returns empty at once, so it is never sealed or keyed.
    if (S.isEmpty()) {
        return {};
    }
    TDYXCrypt crypt;
    return crypt.EncryptText(S, P, Algorithm);
}

QString TDYXCrypt::TextDecrypt(const QString& S, const QString& P, const QString& Algorithm) {
    // Decrypting empty input gives empty rather than the "@@" marker.
    if (S.isEmpty()) {
        return {};
    }
    TDYXCrypt crypt;
    return crypt.DecryptText(S, P, Algorithm);
}
