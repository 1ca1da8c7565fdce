/*
 * Declares MD5 on the library-hash base with a 128-bit digest; the destructor burns the state if
 * it was initialised.
 */
#pragma once

#include <memory>

#include "cipher/pack/LibraryHash.h"

// MD5 (RFC 1321).
class TMD5 final : public THashImpl<TMD5, TLibraryHash> {
  public:
    static constexpr int kId = 16;
    static constexpr const char* kAlgorithm = "MD5";
    static constexpr int kHashSize = 128;
    static bool ClassSelfTest();

    ~TMD5() override { BurnIfInitialized(); }

  protected:
    std::unique_ptr<CryptoPP::HashTransformation> CreateLibraryHash() const override;
};
