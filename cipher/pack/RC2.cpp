/*
 * Wraps the library's RC2 as a 64-bit block cipher; keying passes the key's bytes unchanged and
 * sets the effective key length to 8 bits per byte, so a 16-byte key gets 128 effective bits.
 */
#include "cipher/pack/RC2.h"

#include <cryptopp/argnames.h>
#include <cryptopp/rc2.h>

#include "cipher/pack/LibraryKeying.h"
#include "cipher/pack/PackSelfTest.h"

bool TRC2::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TRC2>("ffffffffffffffff", "ffffffffffffffff",
                                             "278b27e42e2f0d49");
}

void TRC2::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    cipher::pack::keyLibraryBlock<CryptoPP::RC2>(
        libraryBlock(), Key,
        CryptoPP::MakeParameters(CryptoPP::Name::EffectiveKeyLength(),
                                 static_cast<int>(8 * Key.size())));
}
