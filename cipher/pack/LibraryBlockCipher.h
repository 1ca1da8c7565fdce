#pragma once

#include <cstdint>

#include "cipher/BlockCiphers.h"
#include "cipher/pack/LibraryBlock.h"

// A block cipher whose single-block transform and key setup come from the crypto library; the
// modes, vectors and burn rules are the engine's. Burn destroys the library's keyed objects.
template <typename Derived, typename Base>
class TLibraryBlockCipher : public TBlockCipherImpl<Derived, Base> {
  public:
    void Burn() override {
        fBlock.wipe();
        TBlockCipherImpl<Derived, Base>::Burn();
    }

    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept {
        fBlock.encrypt(in, out);
    }
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept {
        fBlock.decrypt(in, out);
    }

  protected:
    cipher::pack::LibraryBlock& libraryBlock() noexcept { return fBlock; }

  private:
    cipher::pack::LibraryBlock fBlock{Base::kBlockBytes};
};
