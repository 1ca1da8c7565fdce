#include "cipher/pack/MD4.h"

#include "cipher/pack/PackSelfTest.h"

// Set before md4.h so CryptoPP::Weak::MD4 is available.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md4.h>

// Checks MD4 against one fixed digest.
bool TMD4::ClassSelfTest() {
    return cipher::pack::hashSelfTest<TMD4>("abc", "a448017aaf21d8525fc10ae87aa6729d");
}

std::unique_ptr<CryptoPP::HashTransformation> TMD4::CreateLibraryHash() const {
    return std::make_unique<CryptoPP::Weak::MD4>();
}
