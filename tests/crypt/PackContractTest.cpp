/*
 * Checks the cipher and hash classes against fixed tables of catalogue values: their IDs,
 * algorithm names, block, key and hash sizes, their unkeyed starting state and their self tests.
 * Further tests cover the key-size rules every cipher shares, hash updates that may be split
 * anywhere, ECB use of block ciphers, short keys that must act like their explicitly extended
 * form, keys longer than the algorithm accepts, and single cases for Cast128 round counts and the
 * RC4 keystream. Ciphers come from cipherNamed or blockCipherNamed, and hashes come from
 * TDYXCrypt::HashByName. Each test keys its own fresh instance, so the tests share no state.
 */
#include <algorithm>
#include <ostream>

#include "CryptTestSupport.h"
#include "cipher/SHA1.h"
#include "cipher/pack/Cast128.h"
#include "cipher/pack/Haval.h"
#include "cipher/pack/Ice.h"
#include "cipher/pack/Misty1.h"
#include "cipher/pack/RC4.h"
#include "cipher/pack/Serpent.h"

namespace {

// The values one cipher class must report; maxKeySize is in bits.
struct CipherClassRow {
    const char* name;
    int id;
    const char* algorithm;
    int blockSize;  // -1: stream cipher
    int maxKeySize;
};

// Prints the row's name, so gtest shows that instead of raw struct bytes.
void PrintTo(const CipherClassRow& row, std::ostream* os) {
    *os << row.name;
}

// IDs are not in table order; each row states the exact ID, name and sizes that the class must
// report.
constexpr CipherClassRow kCipherClasses[] = {{"blowfish", 5, "Blowfish", 64, 448},
                                             {"cast128", 7, "Cast128", 64, 128},
                                             {"cast256", 15, "Cast256", 128, 256},
                                             {"des", 23, "DES", 64, 64},
                                             {"3des", 24, "3DES", 64, 192},
                                             {"gost", 8, "Gost", 64, 256},
                                             {"ice", 20, "Ice", 64, 64},
                                             {"thinice", 21, "Thin Ice", 64, 64},
                                             {"ice2", 22, "Ice2", 64, 128},
                                             {"idea", 12, "IDEA", 64, 128},
                                             {"mars", 13, "Mars", 128, 1248},
                                             {"misty1", 11, "Misty1", 64, 128},
                                             {"rc2", 1, "RC2", 64, 1024},
                                             {"rc4", 19, "RC4", -1, 2048},
                                             {"rc5", 3, "RC5", 64, 2048},
                                             {"rc6", 4, "RC6", 128, 2048},
                                             {"rijndael", 9, "Rijndael", 128, 256},
                                             {"serpent", 26, "Serpent", 128, 256},
                                             {"tea", 25, "Tea", 64, 128},
                                             {"twofish", 6, "Twofish", 128, 256}};

class CipherClassTest : public testing::TestWithParam<CipherClassRow> {};

// A freshly made cipher must already report its class values, pass SelfTest without a key, and
// start in CBC if it is a block cipher.
TEST_P(CipherClassTest, ReportsItsClassValuesAndStartsUnkeyedInCbc) {
    const CipherClassRow& row = GetParam();
    const auto cipher = cipherNamed(row.name);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->GetId(), row.id);
    EXPECT_EQ(cipher->GetAlgorithm(), QString::fromLatin1(row.algorithm));
    EXPECT_EQ(cipher->GetMaxKeySize(), row.maxKeySize);
    EXPECT_FALSE(cipher->Initialized());
    EXPECT_TRUE(cipher->SelfTest());
    // The dynamic_cast separates block ciphers from the stream cipher: only the rc4 row, whose
    // blockSize is -1, expects a null pointer.
    const auto* block = dynamic_cast<const TBlockCipher*>(cipher.get());
    if (row.blockSize < 0) {
        EXPECT_EQ(block, nullptr);
    } else {
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetBlockSize(), row.blockSize);
        EXPECT_EQ(block->GetCipherMode(), TCipherMode::cmCBC);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CipherClassTest, testing::ValuesIn(kCipherClasses),
                         support::rowNameBy(&CipherClassRow::name));

// The class references answer GetBlockSize, GetAlgorithm and SelfTest without any cipher object,
// and Create makes one when needed.
TEST(CipherClassTest, ClassReferencesNeedNoInstance) {
    EXPECT_EQ(cipherClassOf<TSerpent>().GetBlockSize(), 128);
    EXPECT_EQ(cipherClassOf<TThinIce>().GetAlgorithm(), QStringLiteral("Thin Ice"));
    // Through the class reference, RC4 still reports a block size, and that size is -1.
    EXPECT_EQ(cipherClassOf<TRC4>().GetBlockSize(), -1);
    EXPECT_TRUE(cipherClassOf<TMisty1>().SelfTest());
    EXPECT_EQ(hashClassOf<THaval>().GetHashSize(), 256);
    const auto ice = cipherClassOf<TIce2>().Create();
    ASSERT_TRUE(ice);
    EXPECT_EQ(ice->GetId(), 22);
}

struct HashClassRow {
    const char* name;
    int id;
    const char* algorithm;
    int hashSize;
};

void PrintTo(const HashClassRow& row, std::ostream* os) {
    *os << row.name;
}

// "sha2" and "sha256" both resolve to the same ID 28 class.
constexpr HashClassRow kHashClasses[] = {{"sha1", 2, "SHA1", 160},
                                         {"sha2", 28, "SHA256", 256},
                                         {"sha256", 28, "SHA256", 256},
                                         {"sha384", 29, "SHA384", 384},
                                         {"sha512", 30, "SHA512", 512},
                                         {"md4", 17, "MD4", 128},
                                         {"md5", 16, "MD5", 128},
                                         {"ripemd128", 27, "RipeMD-128", 128},
                                         {"ripemd160", 10, "RipeMD-160", 160},
                                         {"tiger", 18, "Tiger", 192},
                                         {"haval", 14, "Haval (256bit, 5 passes)", 256}};

class HashClassTest : public testing::TestWithParam<HashClassRow> {};

TEST_P(HashClassTest, ReportsItsClassValues) {
    const HashClassRow& row = GetParam();
    const auto hash = TDYXCrypt::HashByName(QString::fromLatin1(row.name));
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->GetId(), row.id);
    EXPECT_EQ(hash->GetAlgorithm(), QString::fromLatin1(row.algorithm));
    EXPECT_EQ(hash->GetHashSize(), row.hashSize);
    // As with ciphers, a new hash must report itself uninitialized until Init is called.
    EXPECT_FALSE(hash->Initialized());
    EXPECT_TRUE(hash->SelfTest());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, HashClassTest, testing::ValuesIn(kHashClasses),
                         support::rowNameBy(&HashClassRow::name));

class HashSplitTest : public testing::TestWithParam<const char*> {};

TEST_P(HashSplitTest, SplitUpdatesEqualOneUpdate) {
    // The bytes are i * 7 + 3 truncated to char, so the message is not uniform.
    QByteArray message(1000, '\0');
    for (int i = 0; i < message.size(); ++i) {
        message[i] = static_cast<char>(i * 7 + 3);
    }
    const auto hash = TDYXCrypt::HashByName(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(hash);
    hash->Init();
    hash->Update(bytesOf(message));
    const QByteArray whole = hash->Final();

    // Cuts at and around the 64- and 128-byte block and padding edges.
    const int cuts[] = {1, 55, 56, 57, 63, 64, 65, 111, 112, 117, 118, 127, 128, 129, 300, 999};
    hash->Init();
    int from = 0;
    for (const int cut : cuts) {
        // Each Update gets the gap since the previous cut: 1, 54, 1, 1, 6, 1, 1, 46 bytes and so
        // on.
        hash->Update(message.constData() + from, static_cast<std::size_t>(cut - from));
        from = cut;
    }
    // This feeds the last 1 byte, from 999 up to 1000.
    hash->Update(message.constData() + from, static_cast<std::size_t>(message.size() - from));
    EXPECT_EQ(hash->Final().toHex(), whole.toHex());
}

TEST_P(HashSplitTest, UpdateBeforeInitRaises) {
    const auto hash = TDYXCrypt::HashByName(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(hash);
    // Update without a prior Init must throw EHashError rather than hash into an unset state.
    EXPECT_THROW(hash->Update("a", 1), EHashError);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, HashSplitTest, testing::ValuesIn(kHashNames));

// Key sizes every cipher refuses: none, no whole byte, not a multiple of 4 bits, above the
// maximum.
class CipherKeySizeTest : public testing::TestWithParam<const char*> {};

TEST_P(CipherKeySizeTest, RefusesBadSizesAndStaysUnkeyed) {
    const auto cipher = cipherNamed(GetParam());
    ASSERT_TRUE(cipher);
    // One byte beyond the maximum, so even the above-maximum size has bytes to read; for a 64-bit
    // maximum that is 9 bytes.
    const QByteArray key(cipher->GetMaxKeySize() / 8 + 1, '\x5a');
    for (const std::uint32_t bits :
         {0u, 4u, 6u, 12u + 1u, static_cast<std::uint32_t>(cipher->GetMaxKeySize() + 4)}) {
        SCOPED_TRACE(bits);
        // Keying with a valid 8-bit key first means the Initialized check below also proves that a
        // refused Init drops the earlier key.
        cipher->Init(bytesOf(key), 8);
        try {
            cipher->Init(bytesOf(key), bits);
            ADD_FAILURE() << "accepted " << bits << " bits";
        } catch (const ECipherError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Invalid key size"));
        }
        EXPECT_FALSE(cipher->Initialized());
    }
}

TEST_P(CipherKeySizeTest, UsesOnlyTheWholeBytesOfAKey) {
    const auto cipher = cipherNamed(GetParam());
    ASSERT_TRUE(cipher);
    const QByteArray key = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    // For a 64-bit maximum, whole is 56 and the second key is 60 bits; larger maxima are capped at
    // 64 - 8 = 56 as well.
    const std::uint32_t whole = std::min(cipher->GetMaxKeySize(), 64) - 8;
    const QByteArray plain(32, 'p');

    // The extra 4 bits form a half byte that must be ignored, so both encryptions must match.
    cipher->Init(bytesOf(key), whole + 4);
    QByteArray withHalfByte = plain;
    cipher->Encrypt(withHalfByte.constData(), withHalfByte.data(), plain.size());

    // Re-keying restarts the CBC chain, so both 32-byte encryptions begin from the same state.
    cipher->Init(bytesOf(key), whole);
    QByteArray wholeOnly = plain;
    cipher->Encrypt(wholeOnly.constData(), wholeOnly.data(), plain.size());
    EXPECT_EQ(withHalfByte.toHex(), wholeOnly.toHex());
    EXPECT_NE(withHalfByte, plain);
}

TEST_P(CipherKeySizeTest, KeysFromASha1DigestOfThePassword) {
    const auto cipher = cipherNamed(GetParam());
    ASSERT_TRUE(cipher);
    const QString password = QStringLiteral("Hasło-ŻÓŁW");
    // 37 bytes is not a multiple of an 8- or 16-byte block, so the tail after the last whole block
    // is covered too.
    const QByteArray plain(37, 'x');

    // InitStr hashes the password with the given hash class and keys from the digest.
    cipher->InitStr(password, hashClassOf<TSHA1>());
    ASSERT_TRUE(cipher->Initialized());
    QByteArray fromPassword = plain;
    cipher->Encrypt(fromPassword.constData(), fromPassword.data(), plain.size());

    TSHA1 sha1;
    sha1.Init();
    sha1.UpdateStr(password);
    const QByteArray digest = sha1.Final();
    // The 160-bit SHA-1 digest is cut to the cipher's maximum when that is smaller; a 64-bit
    // cipher uses its first 8 bytes.
    cipher->Init(bytesOf(digest), std::min(160, cipher->GetMaxKeySize()));
    QByteArray fromDigest = plain;
    cipher->Encrypt(fromDigest.constData(), fromDigest.data(), plain.size());
    EXPECT_EQ(fromPassword.toHex(), fromDigest.toHex());

    // Reset rewinds the chain to the keyed start, which Decrypt needs in order to undo the Encrypt
    // above.
    cipher->Reset();
    cipher->Decrypt(fromDigest.constData(), fromDigest.data(), plain.size());
    EXPECT_EQ(fromDigest, plain);
}

TEST_P(CipherKeySizeTest, BurnForgetsTheKey) {
    const auto cipher = cipherNamed(GetParam());
    ASSERT_TRUE(cipher);
    const QByteArray key(8, '\x11');
    cipher->Init(bytesOf(key), 64);
    // After Burn the cipher is unkeyed, so Encrypt and Reset must both throw ECipherError.
    cipher->Burn();
    EXPECT_FALSE(cipher->Initialized());
    char data[16] = {};
    EXPECT_THROW(cipher->Encrypt(data, data, sizeof(data)), ECipherError);
    EXPECT_THROW(cipher->Reset(), ECipherError);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CipherKeySizeTest, testing::ValuesIn(kCipherNames));

class BlockCipherContractTest : public testing::TestWithParam<const char*> {};

TEST_P(BlockCipherContractTest, EcbBeforeKeyingRaises) {
    const auto cipher = blockCipherNamed(GetParam());
    ASSERT_TRUE(cipher);
    // 16 bytes hold the largest block in the list, which is 128 bits.
    std::uint8_t block[16] = {};
    try {
        cipher->EncryptECB(block, block);
        ADD_FAILURE() << "encrypted without a key";
    } catch (const EBlockCipherError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cipher not initialized"));
    }
    // Decryption is refused in the same way as encryption.
    EXPECT_THROW(cipher->DecryptECB(block, block), EBlockCipherError);
}

TEST_P(BlockCipherContractTest, EcbWorksInPlace) {
    const auto cipher = blockCipherNamed(GetParam());
    ASSERT_TRUE(cipher);
    const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    // 128-bit key, or 64 bits for ciphers whose maximum is below 128, such as des, ice and
    // thinice.
    cipher->Init(bytesOf(key), 128 > cipher->GetMaxKeySize() ? 64 : 128);
    const QByteArray plain =
        QByteArray::fromHex("00112233445566778899aabbccddeeff").left(cipher->GetBlockSize() / 8);
    const QByteArray apart = encryptBlock(*cipher, plain);
    QByteArray inPlace = plain;
    cipher->EncryptECB(inPlace.constData(), inPlace.data());
    // encryptBlock uses separate buffers, so a match shows that in-place ECB gives the same
    // result.
    EXPECT_EQ(inPlace.toHex(), apart.toHex());
    EXPECT_NE(inPlace, plain);
    cipher->DecryptECB(inPlace.constData(), inPlace.data());
    EXPECT_EQ(inPlace.toHex(), plain.toHex());
}

// rc4 is absent because it is not a TBlockCipher.
INSTANTIATE_TEST_SUITE_P(Catalogue, BlockCipherContractTest,
                         testing::Values("cast128", "cast256", "des", "3des", "gost", "ice",
                                         "thinice", "ice2", "idea", "mars", "misty1", "rc2", "rc5",
                                         "rc6", "rijndael", "serpent", "tea", "twofish"));

// A key shorter than the algorithm takes is extended; the result is checked against the
// explicitly extended key and, where one was published or cross-computed, its ciphertext.
struct ExtendedKeyRow {
    // Catalogue cipher name, then hex strings: the short key, its extended form, one plain block
    // and the optional outside ciphertext.
    const char* cipher;
    const char* key;
    const char* extended;
    const char* plain;
    const char* encrypted;  // empty: no outside value
};

void PrintTo(const ExtendedKeyRow& row, std::ostream* os) {
    *os << row.cipher << " key " << row.key;
}

// 40 hex digits, so 20 bytes.
constexpr const char* kKey20 = "000102030405060708090a0b0c0d0e0f10111213";
constexpr const char* kPlain8 = "0123456789abcdef";
constexpr const char* kPlain16 = "3243f6a8885a308d313198a2e0370734";

// Most keys are extended with zero bytes up to a length the algorithm takes; the serpent row has a
// set bit before its zeros, and the cast128 row adds only one zero byte.
constexpr ExtendedKeyRow kExtendedKeys[] = {
    {"cast128", "01020304", "0102030400", kPlain8, ""},
    {"cast256", kKey20, "000102030405060708090a0b0c0d0e0f10111213000000000000000000000000",
     kPlain16, "6a4890059c47a1b9506c0566921d662e"},
    {"des", "0123456789", "0123456789000000", kPlain8, ""},
    {"3des", "0123456789abcdef", "0123456789abcdef0000000000000000", kPlain8, ""},
    {"3des", kKey20, "000102030405060708090a0b0c0d0e0f1011121300000000", kPlain8, ""},
    {"gost", kKey20, "000102030405060708090a0b0c0d0e0f10111213000000000000000000000000", kPlain8,
     ""},
    {"ice", "deadbeef", "deadbeef00000000", kPlain8, ""},
    {"thinice", "deadbeef", "deadbeef00000000", kPlain8, ""},
    {"ice2", "0011223344556677", "00112233445566770000000000000000", kPlain8, ""},
    {"idea", "00010002000300040005", "00010002000300040005000000000000", kPlain8, ""},
    {"mars", kKey20, "000102030405060708090a0b0c0d0e0f1011121300000000", kPlain16, ""},
    {"misty1", "00112233445566778899", "00112233445566778899000000000000", kPlain8, ""},
    {"rc6", kKey20, "000102030405060708090a0b0c0d0e0f1011121300000000", kPlain16, ""},
    {"rijndael", "2b7e151628aed2a6abf7158809cf4f3c762e7160",
     "2b7e151628aed2a6abf7158809cf4f3c762e716000000000", kPlain16,
     "c109292b173f841b88e0ee49f13db8c0"},
    {"serpent", kKey20, "000102030405060708090a0b0c0d0e0f10111213010000000000000000000000",
     kPlain16, "6582f9f6be0b5aee4639fed74b46aa73"},
    {"tea", "00112233445566778899", "00112233445566778899000000000000", kPlain8, ""},
    {"twofish", kKey20, "000102030405060708090a0b0c0d0e0f1011121300000000", kPlain16,
     "dd07aa6412d9d3e3ba74a29cd5d3b33c"}};

class ExtendedKeyTest : public testing::TestWithParam<ExtendedKeyRow> {};

TEST_P(ExtendedKeyTest, ShortKeyEqualsTheExtendedKey) {
    const ExtendedKeyRow& row = GetParam();
    const auto cipher = blockCipherNamed(row.cipher);
    ASSERT_TRUE(cipher);
    const QByteArray key = QByteArray::fromHex(row.key);
    const QByteArray extended = QByteArray::fromHex(row.extended);
    const QByteArray plain = QByteArray::fromHex(row.plain);

    // The extended key goes first, so its result is the reference for the short key.
    cipher->Init(bytesOf(extended), bitsOf(extended));
    const QByteArray expected = encryptBlock(*cipher, plain);
    cipher->Init(bytesOf(key), bitsOf(key));
    const QByteArray actual = encryptBlock(*cipher, plain);
    EXPECT_EQ(actual.toHex(), expected.toHex());
    // An empty encrypted string means there is no outside value, so only the equality above is
    // checked.
    if (*row.encrypted != '\0') {
        EXPECT_EQ(actual.toHex(), QByteArray(row.encrypted));
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ExtendedKeyTest, testing::ValuesIn(kExtendedKeys));

// Lengths above what the algorithm takes, though within the class's maximum.
struct OverlongKeyRow {
    // Catalogue cipher name, then a key length in bits.
    const char* cipher;
    std::uint32_t bits;
};

void PrintTo(const OverlongKeyRow& row, std::ostream* os) {
    *os << row.cipher << " " << row.bits << " bits";
}

// Each length is just past the longest accepted key (mars 448, rc5 2040, rc6 256) or at the class
// maximum, so the class maximum alone does not decide acceptance.
constexpr OverlongKeyRow kOverlongKeys[] = {
    {"mars", 456}, {"mars", 1248}, {"rc5", 2048}, {"rc6", 264}, {"rc6", 2048}};

class OverlongKeyTest : public testing::TestWithParam<OverlongKeyRow> {};

TEST_P(OverlongKeyTest, IsRefused) {
    const OverlongKeyRow& row = GetParam();
    const auto cipher = cipherNamed(row.cipher);
    ASSERT_TRUE(cipher);
    // The key buffer holds exactly bits / 8 bytes; every length in the table is a whole number of
    // bytes.
    const QByteArray key(static_cast<qsizetype>(row.bits / 8), '\x33');
    try {
        cipher->Init(bytesOf(key), row.bits);
        ADD_FAILURE() << "accepted";
    } catch (const ECipherError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid key size"));
    }
    EXPECT_FALSE(cipher->Initialized());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, OverlongKeyTest, testing::ValuesIn(kOverlongKeys));

TEST(LongestKeyTest, EveryCipherTakesItsLongestUsableKey) {
    const struct {
        const char* cipher;
        std::uint32_t bits;
    } longest[] = {{"mars", 448}, {"rc2", 1024}, {"rc4", 2048}, {"rc5", 2040}, {"rc6", 256}};
    for (const auto& row : longest) {
        SCOPED_TRACE(row.cipher);
        const auto cipher = cipherNamed(row.cipher);
        ASSERT_TRUE(cipher);
        QByteArray key(static_cast<qsizetype>(row.bits / 8), '\0');
        for (int i = 0; i < key.size(); ++i) {
            // Key bytes count up from 0, so the key is not uniform.
            key[i] = static_cast<char>(i);
        }
        cipher->Init(bytesOf(key), row.bits);
        const QByteArray plain(40, 'q');
        QByteArray data = plain;
        cipher->Encrypt(data.constData(), data.data(), data.size());
        // Reset returns to the keyed start, so Decrypt of the 40 bytes must restore the plain
        // data.
        cipher->Reset();
        cipher->Decrypt(data.constData(), data.data(), data.size());
        EXPECT_EQ(data, plain);
    }
}

TEST(Cast128RoundsTest, KeysOfTenBytesOrLessRunTwelveRounds) {
    // An 11-byte key is not an extension of a 10-byte one: the round count changes with it.
    TCast128 ten;
    TCast128 eleven;
    // Its eleventh byte is zero, so zero-extension alone would make the 80-bit and 88-bit keys
    // encrypt alike.
    const QByteArray key = QByteArray::fromHex("0123456712345678234500");
    ten.Init(bytesOf(key), 80);
    eleven.Init(bytesOf(key), 88);
    const QByteArray plain = QByteArray::fromHex("0123456789ABCDEF");
    // With 80 bits only the first 10 of the 11 bytes are used.
    EXPECT_EQ(encryptBlock(ten, plain).toHex(), QByteArray("eb6a711a2c02271b"));
    EXPECT_NE(encryptBlock(eleven, plain), encryptBlock(ten, plain));
}

TEST(Rc4Test, ResetRestartsTheKeystreamAndStringsRoundTrip) {
    TRC4 rc4;
    const QByteArray key = QByteArray::fromHex("0102030405");
    rc4.Init(bytesOf(key), 40);
    // Encrypting zero bytes leaves the bare keystream in the buffer.
    QByteArray first(16, '\0');
    rc4.Encrypt(first.constData(), first.data(), first.size());
    QByteArray second(16, '\0');
    // A second Encrypt goes on from where the stream stopped instead of restarting it.
    rc4.Encrypt(second.constData(), second.data(), second.size());
    EXPECT_EQ(first.toHex(), QByteArray("b2396305f03dc027ccc3524a0a1118a8"));
    EXPECT_EQ(second.toHex(), QByteArray("6982944f18fc82d589c403a47a0d0919"));
    rc4.Reset();
    QByteArray again(16, '\0');
    rc4.Encrypt(again.constData(), again.data(), again.size());
    // After Reset the first 16 keystream bytes come back.
    EXPECT_EQ(again, first);

    const QString text = QStringLiteral("Zażółć gęślą jaźń");
    // Each string call starts from a Reset, so encryption and decryption use the same keystream.
    rc4.Reset();
    const QString sealed = rc4.EncryptString(text);
    rc4.Reset();
    EXPECT_EQ(rc4.DecryptString(sealed), text);
}

}  // namespace
