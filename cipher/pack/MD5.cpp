#include "cipher/pack/MD5.h"

#include "cipher/pack/PackSelfTest.h"

// Set before md5.h so CryptoPP::Weak::MD5 is available.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

// Checks MD5 against one fixed digest.
bool TMD5::ClassSelfTest() {
    return cipher::pack::hashSelfTest<TMD5>("abc", "900150983cd24fb0d6963f7d28e17f72");
}

std::unique_ptr<CryptoPP::HashTransformation> TMD5::CreateLibraryHash() const {
    return std::make_unique<CryptoPP::Weak::MD5>();
}
