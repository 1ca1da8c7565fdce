/*
 * Instantiates both block-size bases once, matching the header's extern declarations.
 */
#include "cipher/BlockCiphers.h"

template class TBlockCipherN<8>;
template class TBlockCipherN<16>;
