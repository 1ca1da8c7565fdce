/*
 * Wraps one library hash object. TLibraryHash gets a fresh object from CreateLibraryHash on each
 * InitState, forwards updates and final to it, and destroys it on Burn.
 */
#include "cipher/pack/LibraryHash.h"

#include <cryptopp/cryptlib.h>

namespace cipher::pack {

LibraryHash::LibraryHash() noexcept = default;
LibraryHash::~LibraryHash() = default;

void LibraryHash::start(std::unique_ptr<CryptoPP::HashTransformation> hash) noexcept {
    hash_ = std::move(hash);
}

void LibraryHash::update(const std::uint8_t* data, std::size_t size) {
    // No null check: start must have run first.
    hash_->Update(data, size);
}

void LibraryHash::final(std::uint8_t* digest) {
    hash_->Final(digest);
}

void LibraryHash::wipe() noexcept {
    hash_.reset();
}

}  // namespace cipher::pack

void TLibraryHash::Burn() {
    // The library object is dropped before the base Burn runs.
    hash_.wipe();
    THash::Burn();
}

void TLibraryHash::InitState() {
    hash_.start(CreateLibraryHash());
}

void TLibraryHash::UpdateBytes(const std::uint8_t* data, std::size_t size) {
    hash_.update(data, size);
}

void TLibraryHash::FinalDigest(std::uint8_t* digest) {
    hash_.final(digest);
}
