#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "cipher/CryptBase.h"

namespace CryptoPP {
class HashTransformation;
}

namespace cipher::pack {

// A running digest of the crypto library. Its state lives in self-wiping blocks, so destroying
// it (wipe) erases the running state.
class LibraryHash {
  public:
    LibraryHash() noexcept;
    ~LibraryHash();
    LibraryHash(const LibraryHash&) = delete;
    LibraryHash& operator=(const LibraryHash&) = delete;

    void start(std::unique_ptr<CryptoPP::HashTransformation> hash) noexcept;
    void update(const std::uint8_t* data, std::size_t size);
    // Writes the library's digest size; the hash bases call it only after start.
    void final(std::uint8_t* digest);
    void wipe() noexcept;

  private:
    std::unique_ptr<CryptoPP::HashTransformation> hash_;
};

}  // namespace cipher::pack

// A hash whose compression comes from the crypto library.
class TLibraryHash : public THash {
  public:
    void Burn() override;

  protected:
    virtual std::unique_ptr<CryptoPP::HashTransformation> CreateLibraryHash() const = 0;
    void InitState() override;
    void UpdateBytes(const std::uint8_t* data, std::size_t size) override;
    void FinalDigest(std::uint8_t* digest) override;

  private:
    cipher::pack::LibraryHash hash_;
};
