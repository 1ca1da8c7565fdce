#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "cipher/CryptBase.h"
#include "cipher/SecureMemory.h"

namespace CryptoPP {
class StreamTransformation;
}

// RC4 stream cipher: Encrypt and Decrypt are the same keystream XOR, and the string operations
// use it too. The key's bytes (1 to 256) are used as they are; Reset restarts the keystream.
// Burn destroys the library's state and the kept key copy, both of which wipe themselves.
class TRC4 final : public TCipherImpl<TRC4, TCipher> {
  public:
    static constexpr int kId = 19;
    static constexpr const char* kAlgorithm = "RC4";
    static constexpr int kMaxKeySize = 2048;
    static bool ClassSelfTest();

    TRC4();
    ~TRC4() override;

    void Burn() override;
    // Raise ECipherError "Cipher not initialized" before keying.
    void Reset() override;
    void Encrypt(const void* Indata, void* Outdata, std::size_t Size) override;
    void Decrypt(const void* Indata, void* Outdata, std::size_t Size) override;

  protected:
    void InitKey(std::span<const std::uint8_t> Key, std::uint32_t Size,
                 std::span<const std::uint8_t> InitVector) override;

  private:
    void checkInitialized() const;

    std::unique_ptr<cipher::SecureBytes> fKey;
    std::unique_ptr<CryptoPP::StreamTransformation> fStream;
};
