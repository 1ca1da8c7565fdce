#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "cipher/CryptBase.h"

// The encryption facade: texts and files sealed under a password with a SHA-1 integrity digest,
// and digests of texts and files. Every instance operation takes either an object (null selects
// the default SHA-1 or Blowfish-CBC; a given object stays the caller's) or an algorithm name.
// The cipher in use is keyed right before each data pass and burned right after it.
class TDYXCrypt {
  public:
    TDYXCrypt();
    ~TDYXCrypt();
    TDYXCrypt(const TDYXCrypt&) = delete;
    TDYXCrypt& operator=(const TDYXCrypt&) = delete;

    // Upper-case hexadecimal digest of the text's UTF-16LE bytes, or of its bytes in the
    // system's ANSI code page when lConvertToAnsi is true.
    QString HashText(const QString& S, THash* lHash, bool lConvertToAnsi);
    QString HashText(const QString& S, const QString& Algorithm, bool lConvertToAnsi);
    QByteArray HashFileBytes(const QString& FM, THash* lHash);
    QByteArray HashFileBytes(const QString& FM, const QString& Algorithm);
    QString HashFile(const QString& FM, THash* lHash);
    QString HashFile(const QString& FM, const QString& Algorithm);

    // Base64 text of the sealed text (digest text followed by the text), 8-bit CFB.
    QString EncryptText(const QString& AData, const QString& APass, TCipher* lCipher);
    QString EncryptText(const QString& AData, const QString& APass, const QString& AAlgorithm);
    // The text, or "@@" when the digest does not match.
    QString DecryptText(const QString& AData, const QString& APass, TCipher* lCipher);
    QString DecryptText(const QString& AData, const QString& APass, const QString& AAlgorithm);

    // Writes the sealed text in UTF-8, encrypted in the cipher's mode, to the file FM.
    void EncryptTextToFile(const QString& S, const QString& FM, const QString& Pass,
                           TCipher* lCipher);
    void EncryptTextToFile(const QString& S, const QString& FM, const QString& Pass,
                           const QString& Algorithm);
    // The document of a sealed text file, or "@@".
    QString DecryptTextFromFile(const QString& FM, const QString& Pass, TCipher* lCipher);
    QString DecryptTextFromFile(const QString& FM, const QString& Pass, const QString& Algorithm);

    // FM2 := 20-byte SHA-1 digest of FM1, then FM1 encrypted. Equal names replace FM1 by way of
    // FM2 + ".new".
    void EncryptFile(const QString& FM1, const QString& FM2, const QString& Pass, TCipher* lCipher);
    void EncryptFile(const QString& FM1, const QString& FM2, const QString& Pass,
                     const QString& Algorithm);
    // False, with FM2 deleted, when the digest does not match.
    bool DecryptFile(const QString& FM1, const QString& FM2, const QString& Pass, TCipher* lCipher);
    bool DecryptFile(const QString& FM1, const QString& FM2, const QString& Pass,
                     const QString& Algorithm);

    static QString GHashText(const QString& AData, const QString& AAlgorithm, bool AConvertToAnsi);
    static QString MD5(const QString& AData);
    static QString SHA1(const QString& AData);
    static QString SHA2(const QString& AData);
    static QString SHA1File(const QString& lFileName);
    static QString MD5File(const QString& lFileName);
    static QString TextCrypt(const QString& S, const QString& P, const QString& Algorithm);
    static QString TextDecrypt(const QString& S, const QString& P, const QString& Algorithm);

    // The catalogue: a new, unkeyed object for a name in any letter case, or null.
    static std::unique_ptr<TCipher> CipherByName(const QString& Name);
    static std::unique_ptr<THash> HashByName(const QString& Name);

  private:
    TCipher& cipherOrDefault(TCipher* lCipher) const;
    THash& hashOrDefault(THash* lHash) const;
    QString digestText(const QString& text);
    QString checkSealed(QString sealed);

    std::unique_ptr<THash> fHash;
    std::unique_ptr<TCipher> fCipher;
};
