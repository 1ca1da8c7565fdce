/*
 * Declares two hash classes on the shared library-hash base that differ only in the library object
 * they create and in their digest size in bits, 128 or 160. Neither declares a constructor; each
 * destructor burns its state only if initialized.
 */
#pragma once

#include <memory>

#include "cipher/pack/LibraryHash.h"

// RIPEMD-128.
class TRipeMD128 final : public THashImpl<TRipeMD128, TLibraryHash> {
  public:
    static constexpr int kId = 27;
    static constexpr const char* kAlgorithm = "RipeMD-128";
    static constexpr int kHashSize = 128;
    static bool ClassSelfTest();

    ~TRipeMD128() override { BurnIfInitialized(); }

  protected:
    std::unique_ptr<CryptoPP::HashTransformation> CreateLibraryHash() const override;
};

// RIPEMD-160.
class TRipeMD160 final : public THashImpl<TRipeMD160, TLibraryHash> {
  public:
    static constexpr int kId = 10;
    static constexpr const char* kAlgorithm = "RipeMD-160";
    static constexpr int kHashSize = 160;
    static bool ClassSelfTest();

    ~TRipeMD160() override { BurnIfInitialized(); }

  protected:
    std::unique_ptr<CryptoPP::HashTransformation> CreateLibraryHash() const override;
};
