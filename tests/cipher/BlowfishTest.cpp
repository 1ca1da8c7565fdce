/*
 * Tests the Blowfish cipher against published single-block and chaining-mode vectors read from a
 * shared data file. It then checks the key-size rules, how the initial vector is chosen, and that
 * key material reads as 0xFF whenever the cipher is not keyed. Vector rows are picked by the
 * prefix of their ID. Each vector test keys a cipher, runs one direction, then the other on the
 * result. Several tests look inside the cipher through CipherStateInspector to compare tables, IV
 * and CV directly.
 */
#include <gtest/gtest.h>

#include "CipherTestSupport.h"
#include "cipher/Blowfish.h"
#include "cipher/SHA1.h"

namespace {

using support::PrintTo;

// Rows of the shared vector file whose ID starts with prefix; each row's cells hold hex fields in
// the order the comment above each suite gives.
std::vector<VectorRow> vectorRows(const QString& prefix) {
    return readVectorRows(sharedPath(kCryptoVectorsFile), prefix);
}

// key | plaintext | ciphertext, single block.
class BlowfishEcbVectors : public ::testing::TestWithParam<VectorRow> {};

TEST_P(BlowfishEcbVectors, EncryptsAndDecryptsOneBlock) {
    const VectorRow& row = GetParam();
    // A short row would make the cell indexes below run past the end, so the count is checked
    // first.
    ASSERT_GE(row.cells.size(), 3u);
    const Bytes key = hexBytes(row.cells[0]);
    const Bytes plain = hexBytes(row.cells[1]);
    const Bytes expected = hexBytes(row.cells[2]);
    ASSERT_EQ(plain.size(), 8u);

    TBlowfish bf;
    // The key size is passed in bits, so an 8-byte key gives 64.
    bf.Init(key, static_cast<std::uint32_t>(key.size() * 8));
    Bytes block(8);
    bf.EncryptECB(plain.data(), block.data());
    EXPECT_EQ(toHex(block), toHex(expected));
    // Decrypts in place: the same buffer is both input and output.
    bf.DecryptECB(block.data(), block.data());
    EXPECT_EQ(toHex(block), toHex(plain));
}

INSTANTIATE_TEST_SUITE_P(YoungEcbSet, BlowfishEcbVectors,
                         ::testing::ValuesIn(vectorRows(QStringLiteral("BF-"))),
                         support::rowNameBy(&VectorRow::id));
INSTANTIATE_TEST_SUITE_P(YoungVariableKeySet, BlowfishEcbVectors,
                         ::testing::ValuesIn(vectorRows(QStringLiteral("BFK-"))),
                         support::rowNameBy(&VectorRow::id));
// If the shared file yields no rows, both ValuesIn lists are empty; this keeps gtest from flagging
// the suite as having no instances.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(BlowfishEcbVectors);

TEST(Blowfish, SharedFileHoldsBothPublishedSets) {
    DYX_REQUIRE_SHARED(kCryptoVectorsFile);
    EXPECT_EQ(vectorRows(QStringLiteral("BF-")).size(), 34u);
    EXPECT_EQ(vectorRows(QStringLiteral("BFK-")).size(), 24u);
}

// key | IV | plaintext | ciphertext, through the chaining modes.
struct ModeVector {
    const char* label;  // the vector's ID
    TCipherMode mode;
};

class BlowfishModeVectors : public ::testing::TestWithParam<ModeVector> {};

TEST_P(BlowfishModeVectors, MatchesYoungsChainingExamples) {
    DYX_REQUIRE_SHARED(kCryptoVectorsFile);
    // Each label must name exactly one row; the mode comes from the parameter, not from the file.
    const auto rows = vectorRows(QString::fromLatin1(GetParam().label));
    ASSERT_EQ(rows.size(), 1u);
    const VectorRow& row = rows.front();
    const Bytes key = hexBytes(row.cells[0]);
    const Bytes iv = hexBytes(row.cells[1]);
    const Bytes plain = hexBytes(row.cells[2]);
    const Bytes expected = hexBytes(row.cells[3]);

    TBlowfish bf;
    bf.SetCipherMode(GetParam().mode);
    bf.Init(key, static_cast<std::uint32_t>(key.size() * 8), iv);
    Bytes out(plain.size());
    bf.Encrypt(plain.data(), out.data(), out.size());
    EXPECT_EQ(toHex(out), toHex(expected));
    // Reset puts the chaining value back to the IV, so decryption starts from the same state
    // encryption did.
    bf.Reset();
    bf.Decrypt(out.data(), out.data(), out.size());
    EXPECT_EQ(toHex(out), toHex(plain));
}

INSTANTIATE_TEST_SUITE_P(Young, BlowfishModeVectors,
                         ::testing::Values(ModeVector{"CBC-BF-01", TCipherMode::cmCBC},
                                           ModeVector{"CFB64-BF-01", TCipherMode::cmCFBblock},
                                           ModeVector{"OFB64-BF-01", TCipherMode::cmOFB}),
                         support::rowName);

TEST(Blowfish, ClassValuesAndSelfTest) {
    EXPECT_TRUE(TBlowfish::ClassSelfTest());
    const TCipherClass cls = cipherClassOf<TBlowfish>();
    EXPECT_EQ(cls.GetId(), 5);
    EXPECT_EQ(cls.GetAlgorithm(), QStringLiteral("Blowfish"));
    EXPECT_EQ(cls.GetMaxKeySize(), 448);
    EXPECT_EQ(cls.GetBlockSize(), 64);
    EXPECT_TRUE(cls.SelfTest());
    const auto cipher = cls.Create();
    ASSERT_NE(cipher, nullptr);
    EXPECT_EQ(cipher->GetId(), 5);
    EXPECT_EQ(cipher->GetAlgorithm(), QStringLiteral("Blowfish"));
    EXPECT_EQ(cipher->GetMaxKeySize(), 448);
    EXPECT_TRUE(cipher->SelfTest());
    EXPECT_FALSE(cipher->Initialized());
    const auto* block = dynamic_cast<const TBlockCipher*>(cipher.get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetBlockSize(), 64);
    // A cipher made through the class reference starts in CBC mode.
    EXPECT_EQ(block->GetCipherMode(), TCipherMode::cmCBC);
}

// Init must throw the "Invalid key size" error and leave the cipher unkeyed; if Init returns, the
// size was wrongly accepted.
void expectInvalidKeySize(TCipher& cipher, std::span<const std::uint8_t> key, std::uint32_t size) {
    try {
        cipher.Init(key, size);
        FAIL() << "size " << size << " accepted";
    } catch (const ECipherError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid key size")) << size;
    }
    EXPECT_FALSE(cipher.Initialized()) << size;
}

TEST(Blowfish, RefusesInvalidKeySizes) {
    const Bytes key(60, 0x5A);
    TBlowfish bf;
    // Each size is below 8 bits, above the 448-bit maximum, or off the 4-bit steps that
    // AcceptsEveryWholeByteLengthUpTo448Bits walks, like 9; 0xFFFFFFFF checks that a huge size is
    // refused too.
    for (std::uint32_t size : {0u, 4u, 6u, 9u, 452u, 456u, 0xFFFFFFFFu}) {
        expectInvalidKeySize(bf, key, size);
    }
}

TEST(Blowfish, RefusesKeyShorterThanItsSize) {
    const Bytes key(4, 1);
    TBlowfish bf;
    // 40 bits asks for five bytes, but only four are given.
    expectInvalidKeySize(bf, key, 40);
}

TEST(Blowfish, AcceptsEveryWholeByteLengthUpTo448Bits) {
    const Bytes key(56, 0x33);
    TBlowfish bf;
    // Sizes rise in 4-bit steps, so half-byte sizes such as 12 are included; the 56-byte key
    // covers all 448 bits.
    for (std::uint32_t size = 8; size <= 448; size += 4) {
        EXPECT_NO_THROW(bf.Init(key, size)) << size;
        EXPECT_TRUE(bf.Initialized()) << size;
    }
}

TEST(Blowfish, KeySizeWithHalfByteUsesOnlyWholeBytes) {
    const Bytes key = {0xF0, 0xE1};
    TBlowfish twelve;
    // 12 bits is one and a half bytes; only the whole first byte is used, so the output matches
    // the 8-bit key's.
    twelve.Init(key, 12);
    TBlowfish eight;
    eight.Init(key, 8);
    const Bytes plain = hexBytes(QStringLiteral("FEDCBA9876543210"));
    Bytes a(8);
    Bytes b(8);
    twelve.EncryptECB(plain.data(), a.data());
    eight.EncryptECB(plain.data(), b.data());
    EXPECT_EQ(toHex(a), "F9AD597C49DB005E");
    EXPECT_EQ(a, b);
}

TEST(Blowfish, FailedInitOnKeyedCipherLeavesItBurned) {
    TBlowfish bf;
    const Bytes key(8, 0);
    bf.Init(key, 64);
    ASSERT_TRUE(bf.Initialized());
    // A failed Init on a keyed cipher burns it instead of keeping the old key.
    EXPECT_THROW(bf.Init(key, 6), ECipherError);
    EXPECT_FALSE(bf.Initialized());
    EXPECT_TRUE(allBytesAre(CipherStateInspector::tables(bf), 0xFF));
    EXPECT_TRUE(allBytesAre(CipherStateInspector::iv(bf), 0xFF));
}

TEST(Blowfish, NullVectorGivesEncryptedZeroBlock) {
    TBlowfish bf;
    bf.Init(Bytes(8, 0), 64);
    // With no IV given, Init sets both IV and CV to one block encrypted under the key, and GetIV
    // copies out the same bytes.
    EXPECT_EQ(toHex(CipherStateInspector::iv(bf)), "4EF997456198DD78");
    EXPECT_EQ(toHex(CipherStateInspector::cv(bf)), "4EF997456198DD78");
    Bytes iv(8);
    bf.GetIV(iv);
    EXPECT_EQ(toHex(iv), "4EF997456198DD78");
}

TEST(Blowfish, GivenVectorIsUsedAsIs) {
    TBlowfish bf;
    const Bytes given = hexBytes(QStringLiteral("0102030405060708"));
    bf.Init(Bytes(8, 0), 64, given);
    EXPECT_EQ(CipherStateInspector::iv(bf), given);
    EXPECT_EQ(CipherStateInspector::cv(bf), given);
}

TEST(Blowfish, ShortInitVectorIsRefusedAndLeavesTheCipherBurned) {
    TBlowfish bf;
    const Bytes shortIv(7, 1);
    // A 7-byte vector is one byte short of the 8-byte block.
    EXPECT_THROW(bf.Init(Bytes(8, 0), 64, shortIv), EBlockCipherError);
    EXPECT_FALSE(bf.Initialized());
}

TEST(Blowfish, ConstructionAndBurnLeaveKeyMaterialAt0xFF) {
    TBlowfish bf;
    EXPECT_TRUE(allBytesAre(CipherStateInspector::tables(bf), 0xFF));
    EXPECT_TRUE(allBytesAre(CipherStateInspector::iv(bf), 0xFF));
    EXPECT_TRUE(allBytesAre(CipherStateInspector::cv(bf), 0xFF));

    bf.InitStr(QStringLiteral("mundivo"), hashClassOf<TSHA1>());
    Bytes block(16, 0x11);
    // Encrypting after keying shows the tables have left the 0xFF state, so the checks after Burn
    // show Burn reset them.
    bf.Encrypt(block.data(), block.data(), block.size());
    EXPECT_FALSE(allBytesAre(CipherStateInspector::tables(bf), 0xFF));

    bf.Burn();
    EXPECT_FALSE(bf.Initialized());
    EXPECT_TRUE(allBytesAre(CipherStateInspector::tables(bf), 0xFF));
    EXPECT_TRUE(allBytesAre(CipherStateInspector::iv(bf), 0xFF));
    EXPECT_TRUE(allBytesAre(CipherStateInspector::cv(bf), 0xFF));
}

TEST(Blowfish, SingleBlockOperationsNeedAKey) {
    TBlowfish bf;
    Bytes block(8, 0);
    try {
        bf.EncryptECB(block.data(), block.data());
        FAIL() << "no exception";
    } catch (const EBlockCipherError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cipher not initialized"));
    }
    EXPECT_THROW(bf.DecryptECB(block.data(), block.data()), EBlockCipherError);
    // Neither call may change the buffer when it throws.
    EXPECT_EQ(block, Bytes(8, 0));
}

TEST(Blowfish, EcbVectorsDoNotHoldForChainingModes) {
    TBlowfish bf;
    bf.Init(Bytes(8, 0), 64);
    Bytes block(8, 0);
    // Encrypt runs the default CBC mode, which mixes the block with the CV first, so the result
    // differs from the single-block value Init stored as the IV.
    bf.Encrypt(block.data(), block.data(), 8);
    EXPECT_NE(toHex(block), "4EF997456198DD78");
}

}  // namespace
