/*
 * Declares MD4 on the library-hash base with a 128-bit digest; the destructor burns the state if
 * it was initialised.
 */
#pragma once

#include <memory>

#include "cipher/pack/LibraryHash.h"

// MD4 (RFC 1320).
class TMD4 final : public THashImpl<TMD4, TLibraryHash> {
  public:
    static constexpr int kId = 17;
    static constexpr const char* kAlgorithm = "MD4";
    static constexpr int kHashSize = 128;
    static bool ClassSelfTest();

    ~TMD4() override { BurnIfInitialized(); }

  protected:
    std::unique_ptr<CryptoPP::HashTransformation> CreateLibraryHash() const override;
};
