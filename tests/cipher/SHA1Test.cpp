/*
 * Tests TSHA1 against published digests, Qt's QCryptographicHash and its own block compression
 * functions. digestOf is the one-shot reference that most tests compare with. Other tests feed the
 * same bytes in pieces, at odd alignment, as UTF-16 text or from a QIODevice. Rows from a shared
 * vector file are used only when that file is present. The Init, Update, Final and Burn state
 * rules are checked as well: use without Init throws EHashError, and Final ends the digest.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <random>

#include "CipherTestSupport.h"
#include "cipher/SHA1.h"
#include "cipher/SHA1Compress.h"

namespace {

// Init must come before Update; Final's result is turned into a byte vector for comparison.
Bytes digestOf(const QByteArray& message) {
    TSHA1 hash;
    hash.Init();
    hash.UpdateStr(message);
    return toBytes(hash.Final());
}

class Sha1Vectors : public ::testing::TestWithParam<VectorRow> {};

// cells[0] is the message as vectorMessage decodes it, and cells[1] is the expected hex digest,
// uppercased to match toHex.
TEST_P(Sha1Vectors, MatchesPublishedDigest) {
    const VectorRow& row = GetParam();
    ASSERT_GE(row.cells.size(), 2u);
    EXPECT_EQ(toHex(digestOf(vectorMessage(row.cells[0]))), row.cells[1].toUpper().toStdString());
}

// Only rows whose ids start with "SHA1-" are used, and each test is named by its row id.
INSTANTIATE_TEST_SUITE_P(SharedFile, Sha1Vectors,
                         ::testing::ValuesIn(readVectorRows(sharedPath(kCryptoVectorsFile),
                                                            QStringLiteral("SHA1-"))),
                         support::rowNameBy(&VectorRow::id));
// The suite may have no rows when the shared file is absent.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Sha1Vectors);

TEST(Sha1, SharedVectorFileHasTheFipsExamples) {
    DYX_REQUIRE_SHARED(kCryptoVectorsFile);
    const auto rows = readVectorRows(sharedPath(kCryptoVectorsFile), QStringLiteral("SHA1-"));
    ASSERT_GE(rows.size(), 4u);
    // The third row's message must expand to one million bytes.
    EXPECT_EQ(vectorMessage(rows[2].cells[0]).size(), 1000000);
}

TEST(Sha1, KnownDigestsWithoutSharedData) {
    EXPECT_EQ(toHex(digestOf("")), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(toHex(digestOf("abc")), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(toHex(digestOf(QByteArray(1000000, 'a'))),
              "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F");
}

// The class object and a created instance must report the same id, name and 160-bit size; a newly
// created hash is not yet initialized.
TEST(Sha1, ClassValuesAndSelfTest) {
    EXPECT_TRUE(TSHA1::ClassSelfTest());
    const THashClass cls = hashClassOf<TSHA1>();
    EXPECT_EQ(cls.GetId(), 2);
    EXPECT_EQ(cls.GetAlgorithm(), QStringLiteral("SHA1"));
    EXPECT_EQ(cls.GetHashSize(), 160);
    EXPECT_TRUE(cls.SelfTest());
    const std::unique_ptr<THash> hash = cls.Create();
    ASSERT_NE(hash, nullptr);
    EXPECT_EQ(hash->GetId(), 2);
    EXPECT_EQ(hash->GetAlgorithm(), QStringLiteral("SHA1"));
    EXPECT_EQ(hash->GetHashSize(), 160);
    EXPECT_TRUE(hash->SelfTest());
    EXPECT_FALSE(hash->Initialized());
}

// Lengths around the padding edges, compared with Qt's independent SHA-1.
class Sha1Lengths : public ::testing::TestWithParam<int> {};

TEST_P(Sha1Lengths, MatchesReference) {
    QByteArray message(GetParam(), '\0');
    std::mt19937 rng(static_cast<unsigned>(GetParam()));
    for (char& c : message) {
        c = static_cast<char>(rng());
    }
    EXPECT_EQ(digestOf(message),
              toBytes(QCryptographicHash::hash(message, QCryptographicHash::Sha1)));
}

// A 64-byte block holds the 0x80 marker and the 8-byte length only if at most 55 bytes remain, so
// 55, 56 and 57 straddle that edge. 119 and 120 straddle the same edge one block later.
INSTANTIATE_TEST_SUITE_P(PaddingEdges, Sha1Lengths,
                         ::testing::Values(1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000,
                                           8191, 8192, 8193, 100000));

class Sha1Pieces : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Sha1Pieces, FeedingInPiecesEqualsOneUpdate) {
    QByteArray message(20000, '\0');
    std::mt19937 rng(99);
    for (char& c : message) {
        c = static_cast<char>(rng());
    }
    TSHA1 hash;
    hash.Init();
    const std::size_t piece = GetParam();
    for (qsizetype at = 0; at < message.size(); at += static_cast<qsizetype>(piece)) {
        // The final piece is shortened to whatever remains.
        const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(piece), message.size() - at);
        hash.Update(message.constData() + at, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(toBytes(hash.Final()), digestOf(message));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Sha1Pieces, ::testing::Values(1, 3, 63, 64, 65, 127, 8192));

TEST(Sha1, RandomPieceSizesEqualOneUpdate) {
    QByteArray message(5000, 'q');
    std::mt19937 rng(3);
    TSHA1 hash;
    hash.Init();
    qsizetype at = 0;
    while (at < message.size()) {
        // n may be zero, which also exercises empty updates.
        const qsizetype n = std::min<qsizetype>(rng() % 200, message.size() - at);
        hash.Update(message.constData() + at, static_cast<std::size_t>(n));
        at += n;
    }
    EXPECT_EQ(toBytes(hash.Final()), digestOf(message));
}

// compress may choose a CPU-specific path. Both functions start from the standard SHA-1 initial
// state and must agree after 1, 2, 5 and 37 blocks.
TEST(Sha1, ExtensionPathAgreesWithPortablePath) {
    std::mt19937 rng(11);
    std::vector<std::uint8_t> data(64 * 37);
    for (auto& b : data) {
        b = static_cast<std::uint8_t>(rng());
    }
    for (std::size_t blocks : {1u, 2u, 5u, 37u}) {
        std::uint32_t a[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
        std::uint32_t b[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
        cipher::sha1::compress(a, data.data(), blocks);
        cipher::sha1::compressPortable(b, data.data(), blocks);
        EXPECT_TRUE(std::equal(a, a + 5, b)) << blocks;
    }
}

// The portable path alone, on padded messages with published digests, so it is checked even on
// CPUs where compress() never reaches it.
std::string portableDigestOf(const QByteArray& message) {
    QByteArray padded = message + '\x80';
    // The zero count makes the total a multiple of 64: for 3 bytes (119 - 3) % 64 = 52, and 3 + 1
    // + 52 + 8 = 64. For 56 bytes it is 63, and 56 + 1 + 63 + 8 = 128.
    padded.append(static_cast<qsizetype>((119 - message.size() % 64) % 64), '\0');
    const std::uint64_t bits = static_cast<std::uint64_t>(message.size()) * 8;
    // The bit length is appended big-endian, most significant byte first.
    for (int shift = 56; shift >= 0; shift -= 8) {
        padded.append(static_cast<char>(bits >> shift));
    }
    std::uint32_t state[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    cipher::sha1::compressPortable(state, reinterpret_cast<const std::uint8_t*>(padded.constData()),
                                   static_cast<std::size_t>(padded.size()) / 64);
    Bytes digest;
    // Each state word is written big-endian to form the 20-byte digest.
    for (std::uint32_t word : state) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            digest.push_back(static_cast<std::uint8_t>(word >> shift));
        }
    }
    return toHex(digest);
}

TEST(Sha1, PortablePathGivesPublishedDigests) {
    const struct {
        QByteArray message;
        const char* digest;
    } cases[] = {
        {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
        {QByteArray(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(portableDigestOf(c.message), c.digest) << c.message.size();
    }
}

// Hashing from offset 1 of the buffer must match hashing a copy of the same 1000 bytes.
TEST(Sha1, UnalignedInputGivesTheSameDigest) {
    QByteArray storage(1001, '\0');
    for (int i = 0; i < storage.size(); ++i) {
        storage[i] = static_cast<char>(i * 7);
    }
    TSHA1 hash;
    hash.Init();
    hash.Update(storage.constData() + 1, 1000);
    EXPECT_EQ(toBytes(hash.Final()), digestOf(storage.mid(1)));
}

// UTF-16 text is hashed as each code unit's low byte followed by its high byte.
TEST(Sha1, Utf16TextIsHashedAsLittleEndianPairs) {
    TSHA1 hash;
    hash.Init();
    hash.UpdateStr(QStringLiteral("abc"));
    EXPECT_EQ(toBytes(hash.Final()), digestOf(QByteArray("a\0b\0c\0", 6)));
}

// A null pointer with size zero is accepted after Init and leaves the digest as if it had not been
// called.
TEST(Sha1, ZeroSizeUpdateChangesNothing) {
    TSHA1 hash;
    hash.Init();
    hash.UpdateStr(QByteArray("ab"));
    hash.Update(nullptr, 0);
    hash.UpdateStr(QByteArray("c"));
    EXPECT_EQ(toHex(toBytes(hash.Final())), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

// Even a zero-size Update checks for Init first.
TEST(Sha1, UseWithoutInitRaises) {
    TSHA1 hash;
    const char byte = 'x';
    EXPECT_THROW(hash.Update(&byte, 1), EHashError);
    EXPECT_THROW(hash.Update(nullptr, 0), EHashError);
    EXPECT_THROW(hash.Final(), EHashError);
    try {
        hash.Final();
        FAIL() << "no exception";
    } catch (const EHashError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Hash not initialized"));
    }
}

// Final leaves the hash uninitialized. Burn also discards pending input, and a new Init starts
// from scratch.
TEST(Sha1, FinalEndsTheDigestAndBurnCancelsIt) {
    TSHA1 hash;
    hash.Init();
    hash.UpdateStr(QByteArray("abc"));
    hash.Final();
    EXPECT_FALSE(hash.Initialized());
    EXPECT_THROW(hash.Final(), EHashError);

    hash.Init();
    hash.UpdateStr(QByteArray("junk"));
    hash.Burn();
    EXPECT_THROW(hash.UpdateStr(QByteArray("abc")), EHashError);
    hash.Init();
    hash.UpdateStr(QByteArray("abc"));
    EXPECT_EQ(toHex(toBytes(hash.Final())), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

// A buffer shorter than 20 bytes is rejected; a larger one receives exactly 20 bytes and the rest
// keeps its fill.
TEST(Sha1, FinalRefusesTooSmallDigestBuffer) {
    TSHA1 hash;
    hash.Init();
    std::array<std::uint8_t, 19> small{};
    EXPECT_THROW(hash.Final(small), EHashError);
    std::array<std::uint8_t, 24> large{};
    large.fill(0xEE);
    hash.Final(large);
    EXPECT_EQ(toHex(Bytes(large.begin(), large.begin() + 20)),
              "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(large[20], 0xEE);
}

// Reading starts at the device's current position 5, takes exactly 8193 bytes and leaves the
// position just after them.
TEST(Sha1, UpdateStreamReadsSizeBytesFromTheCurrentPosition) {
    QByteArray data(20000, '\0');
    for (int i = 0; i < data.size(); ++i) {
        data[i] = static_cast<char>(i);
    }
    QBuffer buffer(&data);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    buffer.seek(5);
    TSHA1 hash;
    hash.Init();
    hash.UpdateStream(buffer, 8193);
    EXPECT_EQ(buffer.pos(), 5 + 8193);
    EXPECT_EQ(toBytes(hash.Final()), digestOf(data.mid(5, 8193)));
}

// A size far beyond the data stops at the end without error and hashes only the three bytes
// present.
TEST(Sha1, UpdateStreamStopsAtTheEndOfShortData) {
    QByteArray data("abc");
    QBuffer buffer(&data);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    TSHA1 hash;
    hash.Init();
    hash.UpdateStream(buffer, qint64{1} << 50);
    EXPECT_EQ(toHex(toBytes(hash.Final())), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

}  // namespace
