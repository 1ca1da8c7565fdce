/*
 * Supplies the library's SHA-384 and SHA-512 objects to the hash base, one new object per call,
 * and checks each against a known digest of "abc". The expected hex values are split over adjacent
 * string literals, which join into one string before fromHex reads them.
 */
#include "cipher/pack/SHA512.h"

#include <cryptopp/sha.h>

#include "cipher/pack/PackSelfTest.h"

bool TSHA384::ClassSelfTest() {
    return cipher::pack::hashSelfTest<TSHA384>("abc",
                                               "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8"
                                               "b605a43ff5bed8086072ba1e7cc2358baeca134c825a7");
}

std::unique_ptr<CryptoPP::HashTransformation> TSHA384::CreateLibraryHash() const {
    return std::make_unique<CryptoPP::SHA384>();
}

bool TSHA512::ClassSelfTest() {
    return cipher::pack::hashSelfTest<TSHA512>(
        "abc",
        "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3"
        "feebbd454d4423643ce80e2a9ac94fa54ca49f");
}

std::unique_ptr<CryptoPP::HashTransformation> TSHA512::CreateLibraryHash() const {
    return std::make_unique<CryptoPP::SHA512>();
}
