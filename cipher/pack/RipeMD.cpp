/*
 * Each class hands its library hash object to the shared library-hash base through
 * CreateLibraryHash, returning a new object on every call; each self-test compares the digest of
 * "abc" with a known value.
 */
#include "cipher/pack/RipeMD.h"

#include <cryptopp/ripemd.h>

#include "cipher/pack/PackSelfTest.h"

bool TRipeMD128::ClassSelfTest() {
    return cipher::pack::hashSelfTest<TRipeMD128>("abc", "c14a12199c66e4ba84636b0f69144c77");
}

std::unique_ptr<CryptoPP::HashTransformation> TRipeMD128::CreateLibraryHash() const {
    return std::make_unique<CryptoPP::RIPEMD128>();
}

bool TRipeMD160::ClassSelfTest() {
    return cipher::pack::hashSelfTest<TRipeMD160>("abc",
                                                  "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc");
}

std::unique_ptr<CryptoPP::HashTransformation> TRipeMD160::CreateLibraryHash() const {
    return std::make_unique<CryptoPP::RIPEMD160>();
}
