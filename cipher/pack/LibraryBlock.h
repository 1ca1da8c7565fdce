#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace CryptoPP {
class BlockTransformation;
}

namespace cipher::pack {

// A keyed encryption and decryption transform of one block from the crypto library. The library
// keeps its key schedules in self-wiping blocks, so destroying the pair (wipe) erases the key.
class LibraryBlock {
  public:
    explicit LibraryBlock(std::size_t blockBytes) noexcept;
    ~LibraryBlock();
    LibraryBlock(const LibraryBlock&) = delete;
    LibraryBlock& operator=(const LibraryBlock&) = delete;

    void set(std::unique_ptr<CryptoPP::BlockTransformation> encryption,
             std::unique_ptr<CryptoPP::BlockTransformation> decryption) noexcept;
    bool keyed() const noexcept { return encryption_ != nullptr; }
    // Unkeyed, both write zeros: the cipher bases never call them before keying.
    void encrypt(const std::uint8_t* in, std::uint8_t* out) const noexcept;
    void decrypt(const std::uint8_t* in, std::uint8_t* out) const noexcept;
    void wipe() noexcept;

  private:
    std::size_t blockBytes_;
    std::unique_ptr<CryptoPP::BlockTransformation> encryption_;
    std::unique_ptr<CryptoPP::BlockTransformation> decryption_;
};

}  // namespace cipher::pack
