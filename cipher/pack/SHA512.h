/*
 * Declares SHA-384 and SHA-512 on TSHA512Base, which adds nothing to the library-hash base but
 * gives the two 64-bit-word SHA-2 hashes a common type. They differ only in digest size, 384 or
 * 512 bits, and in the library object each one creates.
 */
#pragma once

#include <memory>

#include "cipher/pack/LibraryHash.h"

// The SHA-2 hashes on 64-bit words; they differ in start values and digest length.
class TSHA512Base : public TLibraryHash {};

// SHA-384 (FIPS 180-4).
class TSHA384 final : public THashImpl<TSHA384, TSHA512Base> {
  public:
    static constexpr int kId = 29;
    static constexpr const char* kAlgorithm = "SHA384";
    static constexpr int kHashSize = 384;
    static bool ClassSelfTest();

    ~TSHA384() override { BurnIfInitialized(); }

  protected:
    std::unique_ptr<CryptoPP::HashTransformation> CreateLibraryHash() const override;
};

// SHA-512 (FIPS 180-4).
class TSHA512 final : public THashImpl<TSHA512, TSHA512Base> {
  public:
    static constexpr int kId = 30;
    static constexpr const char* kAlgorithm = "SHA512";
    static constexpr int kHashSize = 512;
    static bool ClassSelfTest();

    ~TSHA512() override { BurnIfInitialized(); }

  protected:
    std::unique_ptr<CryptoPP::HashTransformation> CreateLibraryHash() const override;
};
