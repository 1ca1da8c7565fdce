/*
 * Supplies IDEA's self-test vector and keys the library's IDEA transforms.
 */
#include "cipher/pack/Idea.h"

#include <cryptopp/idea.h>

#include "cipher/pack/KeyLength.h"
#include "cipher/pack/LibraryKeying.h"
#include "cipher/pack/PackSelfTest.h"

bool TIdea::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TIdea>("00010002000300040005000600070008",
                                              "0000000100020003", "11FBED2B01986DE5");
}

void TIdea::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    // Keys up to 16 bytes are zero-extended; longer ones raise ECipherError before the library is
    // keyed. Size is unused.
    const cipher::pack::ExtendedKey key(Key, {16});
    cipher::pack::keyLibraryBlock<CryptoPP::IDEA>(libraryBlock(), key.bytes());
}
