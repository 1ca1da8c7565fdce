/*
 * Wraps the library's Serpent as a 128-bit block cipher. Keying pads a key shorter than 32 bytes
 * with one 01 byte and then zeros up to 32, so a 16-byte key becomes the key, 01 and fifteen zero
 * bytes.
 */
#include "cipher/pack/Serpent.h"

#include <cryptopp/serpent.h>

#include "cipher/pack/KeyLength.h"
#include "cipher/pack/LibraryKeying.h"
#include "cipher/pack/PackSelfTest.h"

bool TSerpent::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TSerpent>("80000000000000000000000000000000",
                                                 "00000000000000000000000000000000",
                                                 "264E5481EFF42A4606ABDA06C0BFDA3D");
}

void TSerpent::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    static constexpr std::uint8_t kPadding[] = {0x01};
    const cipher::pack::ExtendedKey key(Key, 32, kPadding);
    cipher::pack::keyLibraryBlock<CryptoPP::Serpent>(libraryBlock(), key.bytes());
}
