/*
 * Maps an algorithm name, in any letter case, to a new object from the cipher and hash packages.
 * Each lookup lowers the name once and compares it with each entry in turn. The first match
 * returns a fresh, unkeyed object that the caller owns. No match gives null, which the facade's
 * require helpers turn into an exception.
 */
#include "cipher/Blowfish.h"
#include "cipher/SHA1.h"
#include "cipher/pack/Cast128.h"
#include "cipher/pack/Cast256.h"
#include "cipher/pack/DES.h"
#include "cipher/pack/Gost.h"
#include "cipher/pack/Haval.h"
#include "cipher/pack/Ice.h"
#include "cipher/pack/Idea.h"
#include "cipher/pack/MD4.h"
#include "cipher/pack/MD5.h"
#include "cipher/pack/Mars.h"
#include "cipher/pack/Misty1.h"
#include "cipher/pack/RC2.h"
#include "cipher/pack/RC4.h"
#include "cipher/pack/RC5.h"
#include "cipher/pack/RC6.h"
#include "cipher/pack/Rijndael.h"
#include "cipher/pack/RipeMD.h"
#include "cipher/pack/SHA256.h"
#include "cipher/pack/SHA512.h"
#include "cipher/pack/Serpent.h"
#include "cipher/pack/Tea.h"
#include "cipher/pack/Tiger.h"
#include "cipher/pack/Twofish.h"
#include "crypt/DYXCrypt.h"
#include "platform/TextCase.h"

namespace {

// The user's locale decides the case mapping; the empty name is not mapped at all.
QString lookupKey(const QString& name) {
    // An empty name stays empty and so matches no entry below, which makes both lookups return
    // null.
    return name.isEmpty() ? name : platform::lowerCase(name);
}

}  // namespace

// Twenty cipher names are known, each compared exactly, so "des" and "3des" or "ice", "thinice"
// and "ice2" each select their own class.
std::unique_ptr<TCipher> TDYXCrypt::CipherByName(const QString& Name) {
    const QString key = lookupKey(Name);
    if (key == u"blowfish") {
        return std::make_unique<TBlowfish>();
    }
    if (key == u"cast128") {
        return std::make_unique<TCast128>();
    }
    if (key == u"cast256") {
        return std::make_unique<TCast256>();
    }
    if (key == u"des") {
        return std::make_unique<TDES>();
    }
    if (key == u"3des") {
        return std::make_unique<T3DES>();
    }
    if (key == u"gost") {
        return std::make_unique<TGost>();
    }
    if (key == u"ice") {
        return std::make_unique<TIce>();
    }
    if (key == u"thinice") {
        return std::make_unique<TThinIce>();
    }
    if (key == u"ice2") {
        return std::make_unique<TIce2>();
    }
    if (key == u"idea") {
        return std::make_unique<TIdea>();
    }
    if (key == u"mars") {
        return std::make_unique<TMars>();
    }
    if (key == u"misty1") {
        return std::make_unique<TMisty1>();
    }
    if (key == u"rc2") {
        return std::make_unique<TRC2>();
    }
    if (key == u"rc4") {
        return std::make_unique<TRC4>();
    }
    if (key == u"rc5") {
        return std::make_unique<TRC5>();
    }
    if (key == u"rc6") {
        return std::make_unique<TRC6>();
    }
    if (key == u"rijndael") {
        return std::make_unique<TRijndael>();
    }
    if (key == u"serpent") {
        return std::make_unique<TSerpent>();
    }
    if (key == u"tea") {
        return std::make_unique<TTea>();
    }
    if (key == u"twofish") {
        return std::make_unique<TTwofish>();
    }
    // Any other name, a misspelling included, gives null rather than a default cipher.
    return nullptr;
}

std::unique_ptr<THash> TDYXCrypt::HashByName(const QString& Name) {
    const QString key = lookupKey(Name);
    if (key == u"sha1") {
        return std::make_unique<TSHA1>();
    }
    // Two names lead to the same SHA-256 class, so "SHA2" and "sha256" give equal digests.
    if (key == u"sha2" || key == u"sha256") {
        return std::make_unique<TSHA256>();
    }
    if (key == u"sha384") {
        return std::make_unique<TSHA384>();
    }
    if (key == u"sha512") {
        return std::make_unique<TSHA512>();
    }
    if (key == u"md4") {
        return std::make_unique<TMD4>();
    }
    if (key == u"md5") {
        return std::make_unique<TMD5>();
    }
    if (key == u"ripemd128") {
        return std::make_unique<TRipeMD128>();
    }
    if (key == u"ripemd160") {
        return std::make_unique<TRipeMD160>();
    }
    if (key == u"tiger") {
        return std::make_unique<TTiger>();
    }
    if (key == u"haval") {
        return std::make_unique<THaval>();
    }
    // Ten hash classes under eleven names; anything else gives null, and HashText and HashFile
    // then throw through requireHash.
    return nullptr;
}
