#pragma once

#include <memory>

#include "cipher/pack/LibraryHash.h"

// Tiger/192 with the original 0x01 padding; the three words are written little-endian.
class TTiger final : public THashImpl<TTiger, TLibraryHash> {
  public:
    static constexpr int kId = 18;
    static constexpr const char* kAlgorithm = "Tiger";
    static constexpr int kHashSize = 192;
    static bool ClassSelfTest();

    ~TTiger() override { BurnIfInitialized(); }

  protected:
    std::unique_ptr<CryptoPP::HashTransformation> CreateLibraryHash() const override;
};
