/*
 * Wraps the library's RC5 as a 64-bit block cipher with 12 rounds; keying passes the key's bytes
 * unchanged and gives the round count as a library parameter.
 */
#include "cipher/pack/RC5.h"

#include <cryptopp/argnames.h>
#include <cryptopp/rc5.h>

#include "cipher/pack/LibraryKeying.h"
#include "cipher/pack/PackSelfTest.h"

bool TRC5::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TRC5>("00000000000000000000000000000000", "0000000000000000",
                                             "21A5DBEE154B8F6D");
}

void TRC5::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    cipher::pack::keyLibraryBlock<CryptoPP::RC5>(
        libraryBlock(), Key, CryptoPP::MakeParameters(CryptoPP::Name::Rounds(), kRounds));
}
