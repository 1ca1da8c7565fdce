/*
 * Checks the chaining modes (CBC, 8-bit CFB, block CFB, OFB and CTR) of several block cipher types
 * against a separate reference implementation and against rules about the chaining value. The
 * typed fixture keys each cipher with a fixed 8-byte key and IV. ReferenceModes wraps the ECB
 * functions of a second, identically keyed instance and replays each mode block by block, then
 * handles any short tail. The tests compare production output at lengths around block edges, for
 * split calls, and for in-place and unaligned buffers. They also cover counter carry, Reset, Burn,
 * SetIV and string encryption, and most rely on SetUp having keyed the cipher and on Reset
 * returning the chain to the IV.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "CipherTestSupport.h"
#include "cipher/SHA1.h"

namespace {

using BlockFn = std::function<void(const std::uint8_t*, std::uint8_t*)>;

// A plain restatement of the mode rules over any block function, kept apart from the
// production templates so the two can be compared.
struct ReferenceModes {
    // Block size in bytes; the cv given to run must have exactly this length.
    std::size_t b;
    // Encrypts one block from the first pointer into the second; it is called with the same
    // pointer for in-place use.
    BlockFn e;
    // Decrypts one block; only CBC decryption uses it.
    BlockFn d;

    // Handles a final partial block of t bytes (t < b) for CBC, block CFB and OFB: cv is encrypted
    // in place and its first t bytes are XORed with the input. The step is the same in both
    // directions, and cv keeps the encrypted vector rather than taking the output back.
    Bytes tail(Bytes& cv, const std::uint8_t* in, std::size_t t) const {
        e(cv.data(), cv.data());
        Bytes out(t);
        for (std::size_t i = 0; i < t; ++i) {
            out[i] = in[i] ^ cv[i];
        }
        return out;
    }

    // cv is taken by value, so the caller's IV stays untouched; the output has the same length as
    // in.
    Bytes run(TCipherMode mode, bool encrypt, Bytes cv, const Bytes& in) const {
        Bytes out;
        std::size_t at = 0;
        // In 8-bit CFB each byte uses the first byte of E(cv). The register then drops its oldest
        // byte and appends the ciphertext byte, which is o when encrypting and the input byte when
        // decrypting. With b = 8, one byte later cv is iv[1..7] followed by that ciphertext byte.
        if (mode == TCipherMode::cmCFB8bit) {
            for (std::uint8_t byte : in) {
                Bytes k(b);
                e(cv.data(), k.data());
                const std::uint8_t o = byte ^ k[0];
                cv.erase(cv.begin());
                cv.push_back(encrypt ? o : byte);
                out.push_back(o);
            }
            return out;
        }
        // Only whole blocks are handled here; at ends on the first byte of the tail.
        for (; at + b <= in.size(); at += b) {
            const Bytes block(in.begin() + static_cast<long>(at),
                              in.begin() + static_cast<long>(at + b));
            Bytes o(b);
            switch (mode) {
                case TCipherMode::cmCBC:
                    if (encrypt) {
                        for (std::size_t i = 0; i < b; ++i) {
                            o[i] = block[i] ^ cv[i];
                        }
                        e(o.data(), o.data());
                        // On CBC encryption the chain becomes the ciphertext block just produced.
                        cv = o;
                    } else {
                        d(block.data(), o.data());
                        for (std::size_t i = 0; i < b; ++i) {
                            o[i] ^= cv[i];
                        }
                        // On decryption the chain is the incoming ciphertext block, which is a
                        // separate copy and so is unaffected by the XOR into o.
                        cv = block;
                    }
                    break;
                case TCipherMode::cmCFBblock:
                    // In block CFB the keystream E(cv) overwrites cv, and the chain then becomes
                    // the ciphertext: o when encrypting, the input block when decrypting.
                    e(cv.data(), cv.data());
                    for (std::size_t i = 0; i < b; ++i) {
                        o[i] = block[i] ^ cv[i];
                    }
                    cv = encrypt ? o : block;
                    break;
                case TCipherMode::cmOFB:
                    // In OFB cv advances to E(cv) and is itself the keystream, with no feedback
                    // from the data, so both directions are identical.
                    e(cv.data(), cv.data());
                    for (std::size_t i = 0; i < b; ++i) {
                        o[i] = block[i] ^ cv[i];
                    }
                    break;
                case TCipherMode::cmCTR: {
                    Bytes k(b);
                    // In CTR the keystream goes into a separate buffer so cv stays a plain
                    // counter, which is then incremented once per block.
                    e(cv.data(), k.data());
                    stepCounter(cv);
                    for (std::size_t i = 0; i < b; ++i) {
                        o[i] = block[i] ^ k[i];
                    }
                    break;
                }
                // For any other mode o stays b zero bytes.
                default:
                    break;
            }
            out.insert(out.end(), o.begin(), o.end());
        }
        // t ranges from 0 to b - 1.
        const std::size_t t = in.size() - at;
        if (t > 0) {
            Bytes o;
            // A CTR tail uses a full counter step: the rest of the keystream block is discarded,
            // but the counter still advances.
            if (mode == TCipherMode::cmCTR) {
                Bytes k(b);
                e(cv.data(), k.data());
                stepCounter(cv);
                for (std::size_t i = 0; i < t; ++i) {
                    o.push_back(in[at + i] ^ k[i]);
                }
            } else {
                o = tail(cv, in.data() + at, t);
            }
            out.insert(out.end(), o.begin(), o.end());
        }
        return out;
    }

    // Big-endian increment: it starts at the last byte and carries leftwards only while a byte
    // wraps to zero. For example 00..00 FF becomes 00..01 00, and all FF wraps to all 00.
    static void stepCounter(Bytes& cv) {
        for (std::size_t i = cv.size(); i-- > 0;) {
            if (++cv[i] != 0) {
                break;
            }
        }
    }
};

// The same seed always gives the same bytes; each byte is the low 8 bits of one 32-bit draw.
Bytes randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (auto& b : out) {
        b = static_cast<std::uint8_t>(rng());
    }
    return out;
}

// These five modes are iterated by the tests; their numeric values appear in failure messages.
const TCipherMode kModes[] = {TCipherMode::cmCBC, TCipherMode::cmCFB8bit, TCipherMode::cmCFBblock,
                              TCipherMode::cmOFB, TCipherMode::cmCTR};

template <typename C>
class BlockModes : public ::testing::Test {
  protected:
    // 8 or 16 depending on the cipher type.
    static constexpr std::size_t B = C::kBlockBytes;

    // Every test starts with a keyed cipher whose chaining value equals iv().
    void SetUp() override { key(cipher); }
    // The 64-bit length matches the 8-byte kKey; iv() gives the first B bytes of kIv as the
    // expected starting chain.
    static void key(C& c) { c.Init(kKey, 64, kIv); }

    // The separate instance is held by shared_ptr so both lambdas share it and keep it alive.
    // Because it is a different object, the reference never moves the chain of the cipher under
    // test.
    ReferenceModes reference() {
        auto keyed = std::make_shared<C>();
        key(*keyed);
        return ReferenceModes{
            B, [keyed](const std::uint8_t* i, std::uint8_t* o) { keyed->EncryptECB(i, o); },
            [keyed](const std::uint8_t* i, std::uint8_t* o) { keyed->DecryptECB(i, o); }};
    }

    Bytes iv() const { return Bytes(kIv.begin(), kIv.begin() + static_cast<long>(B)); }

    inline static const Bytes kKey = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    inline static const Bytes kIv = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10,
                                     0x0F, 0x1E, 0x2D, 0x3C, 0x4B, 0x5A, 0x69, 0x78};
    C cipher;
};

using CipherTypes = ::testing::Types<TBlowfish, ToyCipher<8>, ToyCipher<16>, ToyCipherVirtual<8>,
                                     ToyCipherVirtual<16>>;
TYPED_TEST_SUITE(BlockModes, CipherTypes);

// For B = 8 the lengths are 1, 7, 8, 9, 15, 16 and 43. These cover a lone tail, whole blocks, and
// blocks followed by a tail.
TYPED_TEST(BlockModes, EveryModeFollowsTheRulesForBlockAndTailLengths) {
    const ReferenceModes ref = this->reference();
    const std::size_t B = TestFixture::B;
    for (TCipherMode mode : kModes) {
        for (std::size_t n : {std::size_t{1}, B - 1, B, B + 1, 2 * B - 1, 2 * B, 5 * B + 3}) {
            SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(mode) << " n " << n);
            // Seeding with n gives each length its own plaintext.
            const Bytes plain = randomBytes(n, static_cast<unsigned>(n));
            this->cipher.SetCipherMode(mode);
            // Reset before each direction so both start at the IV, matching the fresh iv() given
            // to the reference.
            this->cipher.Reset();
            Bytes out(n);
            this->cipher.Encrypt(plain.data(), out.data(), n);
            EXPECT_EQ(toHex(out), toHex(ref.run(mode, true, this->iv(), plain)));

            this->cipher.Reset();
            Bytes back(n);
            this->cipher.Decrypt(out.data(), back.data(), n);
            EXPECT_EQ(toHex(back), toHex(plain));
            // Decryption is checked both as a round trip and against the reference's decryption of
            // the same ciphertext.
            EXPECT_EQ(toHex(back), toHex(ref.run(mode, false, this->iv(), out)));
        }
    }
}

// With B - 1 bytes there is no whole block, so the output must be plain XOR E(IV). The chain must
// become E(IV), and a freshly keyed instance must decrypt the output back.
TYPED_TEST(BlockModes, CbcTailIsOneCfbStepOnTheIv) {
    const std::size_t B = TestFixture::B;
    const Bytes plain = randomBytes(B - 1, 5);
    Bytes keystream = this->iv();
    this->cipher.EncryptECB(keystream.data(), keystream.data());
    Bytes out(plain.size());
    this->cipher.EncryptCBC(plain.data(), out.data(), out.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(out[i], plain[i] ^ keystream[i]) << i;
    }
    Bytes cv(B);
    this->cipher.GetIV(cv);
    EXPECT_EQ(cv, keystream);

    // A fresh instance is needed because this->cipher's chain has moved to E(IV).
    TypeParam fresh;
    this->key(fresh);
    fresh.DecryptCBC(out.data(), out.data(), out.size());
    EXPECT_EQ(out, plain);
}

// Pieces are 0 to 5 whole blocks (zero-length calls included), or 0 to 12 bytes for 8-bit CFB. The
// last piece is capped to what remains, so for 40B + 5 bytes the 5-byte tail lands only in the
// final call.
TYPED_TEST(BlockModes, SplittingAtBlockMultiplesEqualsOneCall) {
    const std::size_t B = TestFixture::B;
    const Bytes plain = randomBytes(40 * B + 5, 77);
    std::mt19937 rng(1234);
    for (TCipherMode mode : kModes) {
        this->cipher.SetCipherMode(mode);
        this->cipher.Reset();
        Bytes whole(plain.size());
        this->cipher.Encrypt(plain.data(), whole.data(), plain.size());

        this->cipher.Reset();
        Bytes pieces(plain.size());
        std::size_t at = 0;
        while (at < plain.size()) {
            std::size_t n = (rng() % 6) * B;
            if (mode == TCipherMode::cmCFB8bit) {
                n = rng() % 13;
            }
            n = std::min(n, plain.size() - at);
            this->cipher.Encrypt(plain.data() + at, pieces.data() + at, n);
            at += n;
        }
        EXPECT_EQ(pieces, whole) << static_cast<int>(mode);
    }
}

// The plaintext sits 3 bytes into storage so the buffers are not aligned like a fresh vector.
// Encryption runs in place.
TYPED_TEST(BlockModes, InPlaceAndUnalignedBuffersGiveTheSameBytes) {
    const std::size_t n = 10 * TestFixture::B + 3;
    const Bytes plain = randomBytes(n, 9);
    for (TCipherMode mode : kModes) {
        this->cipher.SetCipherMode(mode);
        this->cipher.Reset();
        Bytes expected(n);
        this->cipher.Encrypt(plain.data(), expected.data(), n);

        Bytes storage(n + 3);
        std::copy(plain.begin(), plain.end(), storage.begin() + 3);
        this->cipher.Reset();
        this->cipher.Encrypt(storage.data() + 3, storage.data() + 3, n);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), storage.begin() + 3))
            << static_cast<int>(mode);

        this->cipher.Reset();
        // The output starts two bytes before the input inside the same buffer, so source and
        // destination overlap.
        this->cipher.Decrypt(storage.data() + 3, storage.data() + 1, n);
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), storage.begin() + 1))
            << static_cast<int>(mode);
    }
}

// A counter of 00..00 FF after one block must read 00..01 00, which shows the carry into the
// second-last byte. An all-FF counter after a 1-byte decrypt must wrap to all zeros, so a partial
// block also advances it.
TYPED_TEST(BlockModes, CounterCarriesAcrossBytesAndWrapsAround) {
    const std::size_t B = TestFixture::B;
    Bytes counter(B, 0x00);
    counter[B - 1] = 0xFF;
    this->cipher.SetIV(counter);
    Bytes data(B, 0);
    this->cipher.EncryptCTR(data.data(), data.data(), B);
    Bytes cv(B);
    this->cipher.GetIV(cv);
    Bytes expected(B, 0x00);
    expected[B - 2] = 0x01;
    EXPECT_EQ(toHex(cv), toHex(expected));

    this->cipher.SetIV(Bytes(B, 0xFF));
    this->cipher.DecryptCTR(data.data(), data.data(), 1);
    this->cipher.GetIV(cv);
    EXPECT_EQ(toHex(cv), toHex(Bytes(B, 0x00)));
}

// After one CBC block GetIV returns the current chain, which equals the ciphertext; Reset brings
// back the original IV.
TYPED_TEST(BlockModes, CbcChainingValueIsTheLastCiphertextBlock) {
    const std::size_t B = TestFixture::B;
    const Bytes plain = randomBytes(B, 3);
    Bytes out(B);
    this->cipher.EncryptCBC(plain.data(), out.data(), B);
    Bytes cv(B);
    this->cipher.GetIV(cv);
    EXPECT_EQ(cv, out);
    this->cipher.Reset();
    this->cipher.GetIV(cv);
    EXPECT_EQ(cv, this->iv());
}

// The mode is whatever the fixture's cipher starts with. Equal plaintext gives different output on
// the second call because the chain carries over; after Reset it matches the first again.
TYPED_TEST(BlockModes, ChainContinuesAcrossCallsUntilReset) {
    const Bytes plain(2 * TestFixture::B, 0x42);
    Bytes first(plain.size());
    Bytes second(plain.size());
    this->cipher.Encrypt(plain.data(), first.data(), plain.size());
    this->cipher.Encrypt(plain.data(), second.data(), plain.size());
    EXPECT_NE(first, second);
    this->cipher.Reset();
    this->cipher.Encrypt(plain.data(), second.data(), plain.size());
    EXPECT_EQ(first, second);
}

// Zero-length calls in every mode and both directions, with no Reset between them, must write
// nothing and leave the chain at the IV.
TYPED_TEST(BlockModes, ZeroSizeWritesNothingAndKeepsTheChain) {
    const std::size_t B = TestFixture::B;
    std::uint8_t sentinel = 0x5A;
    for (TCipherMode mode : kModes) {
        this->cipher.SetCipherMode(mode);
        this->cipher.Encrypt(&sentinel, &sentinel, 0);
        this->cipher.Decrypt(&sentinel, &sentinel, 0);
    }
    EXPECT_EQ(sentinel, 0x5A);
    Bytes cv(B);
    this->cipher.GetIV(cv);
    EXPECT_EQ(cv, this->iv());
}

TYPED_TEST(BlockModes, EncryptAndDecryptDispatchOnTheMode) {
    const Bytes plain = randomBytes(3 * TestFixture::B + 1, 21);
    using Op = void (TBlockCipher::*)(const void*, void*, std::size_t);
    // Pairs each mode with the encrypt and decrypt member functions that Encrypt and Decrypt
    // should reach.
    const std::pair<TCipherMode, std::pair<Op, Op>> table[] = {
        {TCipherMode::cmCBC, {&TBlockCipher::EncryptCBC, &TBlockCipher::DecryptCBC}},
        {TCipherMode::cmCFB8bit, {&TBlockCipher::EncryptCFB8bit, &TBlockCipher::DecryptCFB8bit}},
        {TCipherMode::cmCFBblock, {&TBlockCipher::EncryptCFBblock, &TBlockCipher::DecryptCFBblock}},
        {TCipherMode::cmOFB, {&TBlockCipher::EncryptOFB, &TBlockCipher::DecryptOFB}},
        {TCipherMode::cmCTR, {&TBlockCipher::EncryptCTR, &TBlockCipher::DecryptCTR}},
    };
    // Calls go through a TBlockCipher reference, so dispatch is exercised via the base type for
    // every cipher type.
    TBlockCipher& c = this->cipher;
    for (const auto& [mode, ops] : table) {
        Bytes viaMode(plain.size());
        Bytes direct(plain.size());
        c.SetCipherMode(mode);
        c.Reset();
        c.Encrypt(plain.data(), viaMode.data(), plain.size());
        c.Reset();
        (c.*ops.first)(plain.data(), direct.data(), plain.size());
        EXPECT_EQ(viaMode, direct) << static_cast<int>(mode);
        c.Reset();
        // The plaintext is decrypted as if it were ciphertext; only the equality of the two paths
        // matters.
        c.Decrypt(plain.data(), viaMode.data(), plain.size());
        c.Reset();
        (c.*ops.second)(plain.data(), direct.data(), plain.size());
        EXPECT_EQ(viaMode, direct) << static_cast<int>(mode);
    }
}

TYPED_TEST(BlockModes, OutOfRangeModeDoesNothing) {
    Bytes data(TestFixture::B, 0x11);
    // The test treats the value 7, made by a cast, as outside the valid modes; both directions
    // must leave the data untouched.
    this->cipher.SetCipherMode(static_cast<TCipherMode>(7));
    this->cipher.Encrypt(data.data(), data.data(), data.size());
    this->cipher.Decrypt(data.data(), data.data(), data.size());
    EXPECT_EQ(data, Bytes(TestFixture::B, 0x11));
}

// SetCipherMode must not reset or alter the chain left by the OFB call.
TYPED_TEST(BlockModes, ChangingTheModeKeepsTheChainingValue) {
    const std::size_t B = TestFixture::B;
    const Bytes plain = randomBytes(B, 8);
    Bytes out(B);
    this->cipher.EncryptOFB(plain.data(), out.data(), B);
    Bytes before(B);
    this->cipher.GetIV(before);
    this->cipher.SetCipherMode(TCipherMode::cmCTR);
    Bytes after(B);
    this->cipher.GetIV(after);
    EXPECT_EQ(before, after);
}

// After Burn every operation must throw with the same message, even at length zero, so the key
// check comes before any length handling. Data must stay unchanged.
TYPED_TEST(BlockModes, EveryOperationNeedsAKeyAndChangesNothingWithout) {
    const std::size_t B = TestFixture::B;
    this->cipher.Burn();
    Bytes data(B + 1, 0x77);
    Bytes iv(B, 0);
    using Op = void (TBlockCipher::*)(const void*, void*, std::size_t);
    const Op ops[] = {&TBlockCipher::EncryptCBC,      &TBlockCipher::DecryptCBC,
                      &TBlockCipher::EncryptCFB8bit,  &TBlockCipher::DecryptCFB8bit,
                      &TBlockCipher::EncryptCFBblock, &TBlockCipher::DecryptCFBblock,
                      &TBlockCipher::EncryptOFB,      &TBlockCipher::DecryptOFB,
                      &TBlockCipher::EncryptCTR,      &TBlockCipher::DecryptCTR,
                      &TBlockCipher::Encrypt,         &TBlockCipher::Decrypt};
    TBlockCipher& c = this->cipher;
    for (Op op : ops) {
        for (std::size_t n : {std::size_t{0}, data.size()}) {
            try {
                (c.*op)(data.data(), data.data(), n);
                ADD_FAILURE() << "no exception";
            } catch (const EBlockCipherError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Cipher not initialized"));
            }
        }
    }
    EXPECT_THROW(c.Reset(), EBlockCipherError);
    EXPECT_THROW(c.SetIV(iv), EBlockCipherError);
    EXPECT_THROW(c.GetIV(iv), EBlockCipherError);
    EXPECT_EQ(data, Bytes(B + 1, 0x77));
}

// Burn overwrites both the IV and the chaining value with 0xFF, and Reset then refuses to run.
TYPED_TEST(BlockModes, BurnWipesVectorsAndTheNextResetRaises) {
    this->cipher.Burn();
    EXPECT_TRUE(allBytesAre(CipherStateInspector::iv(this->cipher), 0xFF));
    EXPECT_TRUE(allBytesAre(CipherStateInspector::cv(this->cipher), 0xFF));
    try {
        this->cipher.Reset();
        FAIL() << "no exception";
    } catch (const EBlockCipherError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cipher not initialized"));
    }
}

// Init without an IV sets both vectors to the zero block encrypted under the key; the fixture's
// cipher, keyed with the same key, computes the expected value.
TYPED_TEST(BlockModes, NullVectorIsTheEncryptedZeroBlock) {
    const std::size_t B = TestFixture::B;
    TypeParam c;
    c.Init(this->kKey, 64);
    Bytes zero(B, 0);
    Bytes expected(B);
    this->cipher.EncryptECB(zero.data(), expected.data());
    EXPECT_EQ(CipherStateInspector::iv(c), expected);
    EXPECT_EQ(CipherStateInspector::cv(c), expected);
}

// SetIV after the chain has moved sets both the IV and the chain to the new value; vectors shorter
// than a block are rejected by both SetIV and GetIV.
TYPED_TEST(BlockModes, SetIVRewindsAndIVAndChainRequireAWholeBlock) {
    const std::size_t B = TestFixture::B;
    Bytes data(3 * B, 1);
    this->cipher.Encrypt(data.data(), data.data(), data.size());
    const Bytes fresh = randomBytes(B, 44);
    this->cipher.SetIV(fresh);
    EXPECT_EQ(CipherStateInspector::iv(this->cipher), fresh);
    EXPECT_EQ(CipherStateInspector::cv(this->cipher), fresh);
    Bytes small(B - 1);
    EXPECT_THROW(this->cipher.SetIV(small), EBlockCipherError);
    EXPECT_THROW(this->cipher.GetIV(small), EBlockCipherError);
}

// EncryptString must give the base64 of 8-bit CFB from a freshly keyed cipher whatever mode was
// set. The first mode's result is checked against a direct EncryptCFB8bit, and every later mode
// must match it.
TYPED_TEST(BlockModes, StringEncryptionIsByteWiseCfbWhateverTheMode) {
    const QByteArray text("Zażółć gęślą jaźń, 29 bytes?");
    QByteArray expected;
    for (TCipherMode mode : kModes) {
        TypeParam c;
        c.SetCipherMode(mode);
        this->key(c);
        const QByteArray encrypted = c.EncryptString(text);
        if (expected.isEmpty()) {
            expected = encrypted;
            Bytes cfb(static_cast<std::size_t>(text.size()));
            TypeParam direct;
            this->key(direct);
            direct.EncryptCFB8bit(text.constData(), cfb.data(), cfb.size());
            EXPECT_EQ(QByteArray::fromBase64(encrypted),
                      QByteArray(reinterpret_cast<const char*>(cfb.data()), text.size()));
        }
        EXPECT_EQ(encrypted, expected) << static_cast<int>(mode);
        // Reset returns the chain to the IV before DecryptString reverses the string call.
        c.Reset();
        EXPECT_EQ(c.DecryptString(encrypted), text);
    }
}

// An empty string encrypts to an empty string, and a single character yields one padded
// four-character base64 group.
TYPED_TEST(BlockModes, Utf16StringEncryption) {
    TypeParam c;
    this->key(c);
    EXPECT_EQ(c.EncryptString(QString()), QString());
    const QString one = c.EncryptString(QStringLiteral("A"));
    EXPECT_EQ(one.size(), 4);
    EXPECT_TRUE(one.endsWith(QLatin1Char('=')));

    const QString text = QStringLiteral("Zażółć gęślą jaźń");
    c.Reset();
    const QString encrypted = c.EncryptString(text);
    c.Reset();
    EXPECT_EQ(c.DecryptString(encrypted), text);
}

}  // namespace
