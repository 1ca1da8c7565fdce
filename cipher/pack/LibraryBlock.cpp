/*
 * Holds the library's keyed encryption and decryption objects for one block size, and forwards
 * single blocks to them.
 */
#include "cipher/pack/LibraryBlock.h"

#include <cryptopp/cryptlib.h>
#include <cstring>

namespace cipher::pack {

LibraryBlock::LibraryBlock(std::size_t blockBytes) noexcept : blockBytes_(blockBytes) {}
LibraryBlock::~LibraryBlock() = default;

void LibraryBlock::set(std::unique_ptr<CryptoPP::BlockTransformation> encryption,
                       std::unique_ptr<CryptoPP::BlockTransformation> decryption) noexcept {
    encryption_ = std::move(encryption);
    decryption_ = std::move(decryption);
}

void LibraryBlock::encrypt(const std::uint8_t* in, std::uint8_t* out) const noexcept {
    if (encryption_) {
        encryption_->ProcessBlock(in, out);
    } else {
        // Unkeyed, the output is zeroed over blockBytes_ bytes rather than left untouched.
        std::memset(out, 0, blockBytes_);
    }
}

void LibraryBlock::decrypt(const std::uint8_t* in, std::uint8_t* out) const noexcept {
    if (decryption_) {
        decryption_->ProcessBlock(in, out);
    } else {
        std::memset(out, 0, blockBytes_);
    }
}

void LibraryBlock::wipe() noexcept {
    // Destroying both objects also makes keyed() false.
    encryption_.reset();
    decryption_.reset();
}

}  // namespace cipher::pack
