/*
 * Supplies a new library Tiger object to the hash base and checks the 192-bit digest of "abc"
 * against a known value.
 */
#include "cipher/pack/Tiger.h"

#include <cryptopp/tiger.h>

#include "cipher/pack/PackSelfTest.h"

bool TTiger::ClassSelfTest() {
    return cipher::pack::hashSelfTest<TTiger>("abc",
                                              "2aab1484e8c158f2bfb8c5ff41b57a525129131c957b5f93");
}

std::unique_ptr<CryptoPP::HashTransformation> TTiger::CreateLibraryHash() const {
    return std::make_unique<CryptoPP::Tiger>();
}
