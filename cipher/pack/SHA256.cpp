/*
 * Supplies a new library SHA-256 object to the hash base and checks the digest of "abc" against a
 * known value.
 */
#include "cipher/pack/SHA256.h"

#include <cryptopp/sha.h>

#include "cipher/pack/PackSelfTest.h"

bool TSHA256::ClassSelfTest() {
    return cipher::pack::hashSelfTest<TSHA256>(
        "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

std::unique_ptr<CryptoPP::HashTransformation> TSHA256::CreateLibraryHash() const {
    return std::make_unique<CryptoPP::SHA256>();
}
