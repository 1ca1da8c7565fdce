#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/Exception.h"

class QIODevice;

// The hash and cipher base classes.
//
// Byte interfaces: data operations take (const void* in, void* out, std::size_t size); `in` and
// `out` may be the same buffer (in-place), and neither needs any alignment. Keys, vectors and
// digests are spans. Stream lengths are qint64 and are carried through in full.
//
// Adding a hash class:
//   class TFoo final : public THashImpl<TFoo> {
//   public:
//       static constexpr int kId = ...;                     // catalogue id
//       static constexpr const char* kAlgorithm = "...";    // display name
//       static constexpr int kHashSize = ...;               // digest size in bits
//       static bool ClassSelfTest();                        // needs no instance
//       TFoo();                       // optional
//       ~TFoo() override { BurnIfInitialized(); }
//       void Burn() override;         // wipe own state, then THashImpl<TFoo>::Burn()
//   protected:
//       void InitState() override;    // start values; Init has already called Burn
//       void UpdateBytes(const std::uint8_t* data, std::size_t size) override;  // size > 0
//       void FinalDigest(std::uint8_t* digest) override;  // kHashSize / 8 bytes; Burn follows
//   };
//   The "Hash not initialized" and digest-size checks are done by THash before the hooks run.
//
// Adding a cipher class: see BlockCiphers.h for 64- and 128-bit block ciphers. A stream cipher
// derives from TCipherImpl<TFoo, TCipher>, declares kId, kAlgorithm, kMaxKeySize (bits) and
// ClassSelfTest(), and overrides InitKey (key already size-checked), Encrypt, Decrypt, Reset
// and Burn (ending in TCipher::Burn). Leaf destructors call BurnIfInitialized().
//
// Class-level values without an instance: hashClassOf<TSHA1>().GetHashSize(),
// cipherClassOf<TBlowfish>().Create(), or the static constants directly.

class EHashError : public platform::Exception {
    using Exception::Exception;
};

class ECipherError : public platform::Exception {
    using Exception::Exception;
};

class EBlockCipherError : public ECipherError {
    using ECipherError::ECipherError;
};

enum class TCipherMode : int { cmCBC = 0, cmCFB8bit, cmCFBblock, cmOFB, cmCTR };

class THash;
class TCipher;

// A reference to a hash class: its class-level values and a factory. A default-constructed
// reference is null: its values are -1 / empty / false and Create() gives nullptr.
class THashClass {
  public:
    struct Descriptor {
        int id;
        const char* algorithm;
        int hashSize;
        bool (*selfTest)();
        std::unique_ptr<THash> (*create)();
    };

    constexpr THashClass() noexcept = default;
    constexpr explicit THashClass(const Descriptor* descriptor) noexcept
        : descriptor_(descriptor) {}

    bool IsNull() const noexcept { return descriptor_ == nullptr; }
    explicit operator bool() const noexcept { return descriptor_ != nullptr; }
    int GetId() const noexcept { return descriptor_ ? descriptor_->id : -1; }
    QString GetAlgorithm() const;
    int GetHashSize() const noexcept { return descriptor_ ? descriptor_->hashSize : -1; }
    bool SelfTest() const { return descriptor_ && descriptor_->selfTest(); }
    std::unique_ptr<THash> Create() const;

    friend bool operator==(THashClass a, THashClass b) noexcept {
        return a.descriptor_ == b.descriptor_;
    }

  private:
    const Descriptor* descriptor_ = nullptr;
};

// The same for cipher classes; GetBlockSize is -1 for ciphers without blocks.
class TCipherClass {
  public:
    struct Descriptor {
        int id;
        const char* algorithm;
        int maxKeySize;
        int blockSize;
        bool (*selfTest)();
        std::unique_ptr<TCipher> (*create)();
    };

    constexpr TCipherClass() noexcept = default;
    constexpr explicit TCipherClass(const Descriptor* descriptor) noexcept
        : descriptor_(descriptor) {}

    bool IsNull() const noexcept { return descriptor_ == nullptr; }
    explicit operator bool() const noexcept { return descriptor_ != nullptr; }
    int GetId() const noexcept { return descriptor_ ? descriptor_->id : -1; }
    QString GetAlgorithm() const;
    int GetMaxKeySize() const noexcept { return descriptor_ ? descriptor_->maxKeySize : -1; }
    int GetBlockSize() const noexcept { return descriptor_ ? descriptor_->blockSize : -1; }
    bool SelfTest() const { return descriptor_ && descriptor_->selfTest(); }
    std::unique_ptr<TCipher> Create() const;

    friend bool operator==(TCipherClass a, TCipherClass b) noexcept {
        return a.descriptor_ == b.descriptor_;
    }

  private:
    const Descriptor* descriptor_ = nullptr;
};

template <typename H>
THashClass hashClassOf() noexcept {
    static constexpr THashClass::Descriptor descriptor{
        H::kId, H::kAlgorithm, H::kHashSize, &H::ClassSelfTest,
        []() -> std::unique_ptr<THash> { return std::make_unique<H>(); }};
    return THashClass(&descriptor);
}

template <typename C>
TCipherClass cipherClassOf() noexcept {
    static constexpr TCipherClass::Descriptor descriptor{
        C::kId,
        C::kAlgorithm,
        C::kMaxKeySize,
        C::kBlockSize,
        &C::ClassSelfTest,
        []() -> std::unique_ptr<TCipher> { return std::make_unique<C>(); }};
    return TCipherClass(&descriptor);
}

class THash {
  public:
    THash() = default;
    virtual ~THash() = default;
    THash(const THash&) = delete;
    THash& operator=(const THash&) = delete;

    // Class-level values, read through an instance (-1 / empty / false at this level).
    virtual int GetId() const { return -1; }
    virtual QString GetAlgorithm() const { return {}; }
    virtual int GetHashSize() const { return -1; }
    virtual bool SelfTest() const { return false; }

    bool Initialized() const noexcept { return fInitialized; }

    // Burns, then starts a new digest.
    void Init();
    // Raise EHashError "Hash not initialized" unless Init came first.
    void Update(const void* Buffer, std::size_t Size);
    void Update(std::span<const std::uint8_t> Buffer) { Update(Buffer.data(), Buffer.size()); }
    // Writes GetHashSize() / 8 bytes (Digest must hold them) and burns.
    void Final(std::span<std::uint8_t> Digest);
    QByteArray Final();
    // Wipes the running state and clears the initialised flag.
    virtual void Burn();

    // Reads up to Size bytes from the stream's current position in 8192-byte chunks; stops
    // early at the end of the data. A read error raises platform::EInOutError.
    void UpdateStream(QIODevice& Stream, qint64 Size);
    // The text's bytes, no terminator.
    void UpdateStr(const QByteArray& Str);
    // The UTF-16LE code units, 2 bytes per unit, no terminator and no byte-order mark.
    void UpdateStr(const QString& Str);

  protected:
    void BurnIfInitialized() {
        if (fInitialized) {
            Burn();
        }
    }
    virtual void InitState() = 0;
    virtual void UpdateBytes(const std::uint8_t* data, std::size_t size) = 0;
    virtual void FinalDigest(std::uint8_t* digest) = 0;

  private:
    bool fInitialized = false;
};

// Turns a hash class's static constants into the class-level overrides. Base is THash or a
// hash base that supplies the digest hooks (TLibraryHash, TSHA512Base).
template <typename Derived, typename Base = THash>
class THashImpl : public Base {
  public:
    int GetId() const override { return Derived::kId; }
    QString GetAlgorithm() const override { return QString::fromLatin1(Derived::kAlgorithm); }
    int GetHashSize() const override { return Derived::kHashSize; }
    bool SelfTest() const override { return Derived::ClassSelfTest(); }
};

class TCipher {
  public:
    static constexpr int kBlockSize = -1;

    TCipher() = default;
    virtual ~TCipher() = default;
    TCipher(const TCipher&) = delete;
    TCipher& operator=(const TCipher&) = delete;

    virtual int GetId() const { return -1; }
    virtual QString GetAlgorithm() const { return {}; }
    virtual int GetMaxKeySize() const { return -1; }
    virtual bool SelfTest() const { return false; }

    bool Initialized() const noexcept { return fInitialized; }

    // Size is in bits. Burns a keyed cipher first, then refuses with ECipherError "Invalid key
    // size" a Size of 0, one that is not a multiple of 4, one above GetMaxKeySize, one with no
    // whole byte (below 8), or a Key span shorter than Size / 8 bytes. Only the Size / 8 whole
    // bytes are used. An empty InitVector means none; a given one must hold a whole block.
    // Any failure leaves the cipher burned.
    void Init(std::span<const std::uint8_t> Key, std::uint32_t Size,
              std::span<const std::uint8_t> InitVector = {});
    // Keys from a passphrase digest (8-bit text: its bytes; UTF-16 text: its UTF-16LE bytes).
    // Any failure raises ECipherError "Unable to allocate sufficient memory for hash digest".
    void InitStr(const QByteArray& Key, THashClass HashType);
    void InitStr(const QString& Key, THashClass HashType);

    // Wipes key material and clears the initialised flag; overrides end in TCipher::Burn.
    virtual void Burn();
    virtual void Reset() {}
    virtual void Encrypt(const void* Indata, void* Outdata, std::size_t Size) = 0;
    virtual void Decrypt(const void* Indata, void* Outdata, std::size_t Size) = 0;

    // Process up to Size bytes in 8192-byte chunks through one working buffer; return the
    // number of bytes read (the stream may end early). Read or write errors raise
    // platform::EInOutError; a negative Size raises ECipherError.
    qint64 EncryptStream(QIODevice& InStream, QIODevice& OutStream, qint64 Size);
    qint64 DecryptStream(QIODevice& InStream, QIODevice& OutStream, qint64 Size);

    // Base64 text out / in; the output has the length of the input.
    QByteArray EncryptString(const QByteArray& Str);
    QByteArray DecryptString(const QByteArray& Str);
    QString EncryptString(const QString& Str);
    QString DecryptString(const QString& Str);

  protected:
    void BurnIfInitialized() {
        if (fInitialized) {
            Burn();
        }
    }
    // Consumes the key after the size check; fInitialized is already true. Key holds the
    // Size / 8 whole bytes; InitVector is empty or as given.
    virtual void InitKey(std::span<const std::uint8_t> Key, std::uint32_t Size,
                         std::span<const std::uint8_t> InitVector) = 0;
    // The transforms behind the string operations.
    virtual void EncryptForString(const void* Indata, void* Outdata, std::size_t Size) {
        Encrypt(Indata, Outdata, Size);
    }
    virtual void DecryptForString(const void* Indata, void* Outdata, std::size_t Size) {
        Decrypt(Indata, Outdata, Size);
    }

  private:
    template <typename Transform>
    qint64 processStream(QIODevice& in, QIODevice& out, qint64 size, Transform transform);
    void initFromDigest(std::span<const std::uint8_t> passphrase, THashClass hashType);

    bool fInitialized = false;
};

// Block ciphers: Encrypt and Decrypt follow CipherMode; the string operations always use 8-bit
// CFB, whatever CipherMode holds.
class TBlockCipher : public TCipher {
  public:
    TCipherMode GetCipherMode() const noexcept { return fCipherMode; }
    void SetCipherMode(TCipherMode Value) noexcept { fCipherMode = Value; }

    virtual int GetBlockSize() const { return -1; }
    // Value must hold one block.
    virtual void SetIV(std::span<const std::uint8_t> Value) = 0;
    // Copies the current chaining value (not the IV) into Value, which must hold one block.
    virtual void GetIV(std::span<std::uint8_t> Value) const = 0;

    // One block each; InData and OutData may be the same.
    virtual void EncryptECB(const void* InData, void* OutData) = 0;
    virtual void DecryptECB(const void* InData, void* OutData) = 0;

    virtual void EncryptCBC(const void* Indata, void* Outdata, std::size_t Size) = 0;
    virtual void DecryptCBC(const void* Indata, void* Outdata, std::size_t Size) = 0;
    virtual void EncryptCFB8bit(const void* Indata, void* Outdata, std::size_t Size) = 0;
    virtual void DecryptCFB8bit(const void* Indata, void* Outdata, std::size_t Size) = 0;
    virtual void EncryptCFBblock(const void* Indata, void* Outdata, std::size_t Size) = 0;
    virtual void DecryptCFBblock(const void* Indata, void* Outdata, std::size_t Size) = 0;
    virtual void EncryptOFB(const void* Indata, void* Outdata, std::size_t Size) = 0;
    virtual void DecryptOFB(const void* Indata, void* Outdata, std::size_t Size) = 0;
    virtual void EncryptCTR(const void* Indata, void* Outdata, std::size_t Size) = 0;
    virtual void DecryptCTR(const void* Indata, void* Outdata, std::size_t Size) = 0;

    void Encrypt(const void* Indata, void* Outdata, std::size_t Size) override;
    void Decrypt(const void* Indata, void* Outdata, std::size_t Size) override;

  protected:
    // Called by Init after the size check, with the Size / 8 whole key bytes.
    virtual void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) = 0;

    void EncryptForString(const void* Indata, void* Outdata, std::size_t Size) override {
        EncryptCFB8bit(Indata, Outdata, Size);
    }
    void DecryptForString(const void* Indata, void* Outdata, std::size_t Size) override {
        DecryptCFB8bit(Indata, Outdata, Size);
    }

  private:
    TCipherMode fCipherMode = TCipherMode::cmCBC;
};

// Turns a cipher class's static constants into the class-level overrides. Base is TCipher,
// TBlockCipher64 or TBlockCipher128.
template <typename Derived, typename Base>
class TCipherImpl : public Base {
  public:
    int GetId() const override { return Derived::kId; }
    QString GetAlgorithm() const override { return QString::fromLatin1(Derived::kAlgorithm); }
    int GetMaxKeySize() const override { return Derived::kMaxKeySize; }
    bool SelfTest() const override { return Derived::ClassSelfTest(); }
};
