/*
 * Declares SHA-256 on the shared library-hash base: a 256-bit digest, the library object from
 * CreateLibraryHash, and a destructor that burns only an initialized hash.
 */
#pragma once

#include <memory>

#include "cipher/pack/LibraryHash.h"

// SHA-256 (FIPS 180-4).
class TSHA256 final : public THashImpl<TSHA256, TLibraryHash> {
  public:
    static constexpr int kId = 28;
    static constexpr const char* kAlgorithm = "SHA256";
    static constexpr int kHashSize = 256;
    static bool ClassSelfTest();

    ~TSHA256() override { BurnIfInitialized(); }

  protected:
    std::unique_ptr<CryptoPP::HashTransformation> CreateLibraryHash() const override;
};
