/*
 * Tests the shared cipher base: streaming through QIODevice in 8192-byte chunks, keying from a
 * passphrase through a hash class, null and per-class class references, and a keystream cipher
 * without blocks that shows which hooks the base calls. A CountingBuffer serves as input, so the
 * tests can see every read size the base asks for and can limit what each read delivers. Stream
 * output is compared with one Encrypt call over the same bytes under the same passphrase key, so
 * the chain must carry across chunks.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <random>

#include "CipherTestSupport.h"
#include "cipher/SHA1.h"

namespace {

// A buffer that records the size of every read it is asked for, and can deliver less.
class CountingBuffer : public QBuffer {
  public:
    // A negative maxPerRead means no cap. data_ is owned here, so the byte array handed to
    // setBuffer lives as long as the buffer.
    explicit CountingBuffer(QByteArray data, qint64 maxPerRead = -1)
        : data_(std::move(data)), maxPerRead_(maxPerRead) {
        setBuffer(&data_);
        open(QIODevice::ReadOnly);
    }
    std::vector<qint64> reads;

  protected:
    // Records the size asked for before any cap, then returns at most maxPerRead_ bytes, so the
    // cipher sees short reads.
    qint64 readData(char* out, qint64 max) override {
        reads.push_back(max);
        return QBuffer::readData(out, maxPerRead_ < 0 ? max : std::min(max, maxPerRead_));
    }

  private:
    QByteArray data_;
    qint64 maxPerRead_;
};

// The same seed gives the same bytes, so failures repeat.
QByteArray randomData(qsizetype n, unsigned seed) {
    std::mt19937 rng(seed);
    QByteArray out(n, '\0');
    for (char& c : out) {
        c = static_cast<char>(rng());
    }
    return out;
}

// A fixed passphrase through SHA-1, so encryptAll and every stream test key alike.
void key(TBlowfish& bf) {
    bf.InitStr(QByteArray("stream key"), hashClassOf<TSHA1>());
}

// A fresh cipher on the same key encrypting everything in one call, the reference that streamed
// output is compared with.
QByteArray encryptAll(const QByteArray& data) {
    TBlowfish bf;
    key(bf);
    QByteArray out(data.size(), '\0');
    bf.Encrypt(data.constData(), out.data(), static_cast<std::size_t>(data.size()));
    return out;
}

// size is how many bytes to stream; reads lists the read sizes the base is expected to ask for.
struct StreamCase {
    qsizetype size;
    std::vector<qint64> reads;
};

class CipherStreams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(CipherStreams, ReadsInChunksOf8192AndEqualsOneEncrypt) {
    const StreamCase& c = GetParam();
    const QByteArray plain = randomData(c.size, 5);
    CountingBuffer in(plain);
    QByteArray written;
    QBuffer out(&written);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));

    TBlowfish bf;
    key(bf);
    // The return is the byte count processed; the read list shows the chunking, e.g. 20000 becomes
    // 8192, 8192 and 3616.
    EXPECT_EQ(bf.EncryptStream(in, out, c.size), c.size);
    EXPECT_EQ(in.reads, c.reads);
    EXPECT_EQ(written, encryptAll(plain));

    // Reset rewinds the chain to the IV, so DecryptStream starts where EncryptStream did.
    bf.Reset();
    QBuffer back(&written);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    QByteArray decrypted;
    QBuffer sink(&decrypted);
    ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
    EXPECT_EQ(bf.DecryptStream(back, sink, c.size), c.size);
    EXPECT_EQ(decrypted, plain);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CipherStreams,
                         ::testing::Values(StreamCase{0, {}}, StreamCase{8192, {8192}},
                                           StreamCase{8193, {8192, 1}},
                                           StreamCase{20000, {8192, 8192, 3616}}));

TEST(CipherStreamsTest, StartsAtTheCurrentPositionAndReadsOnlySize) {
    const QByteArray data = randomData(100, 8);
    CountingBuffer in(data);
    in.seek(10);
    QByteArray written;
    QBuffer out(&written);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    TBlowfish bf;
    key(bf);
    EXPECT_EQ(bf.EncryptStream(in, out, 50), 50);
    // The stream starts at the current position and stops after 50 bytes, leaving the device at 10
    // + 50.
    EXPECT_EQ(in.pos(), 60);
    EXPECT_EQ(written, encryptAll(data.mid(10, 50)));
}

TEST(CipherStreamsTest, ShortReadsProcessWhatArrivedAndCountIt) {
    const QByteArray data = randomData(30000, 2);
    CountingBuffer in(data, 5000);
    QByteArray written;
    QBuffer out(&written);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    TBlowfish bf;
    key(bf);
    // Requests are counted down from 20000 by the size asked for: 8192, 8192, then 3616. The cap
    // delivers 5000, 5000 and 3616, so 13616 bytes are processed and returned.
    EXPECT_EQ(bf.EncryptStream(in, out, 20000), 5000 + 5000 + 3616);
    EXPECT_EQ(in.reads, (std::vector<qint64>{8192, 8192, 3616}));
    // 5000 is a whole number of blocks, so the chain runs on as in one call.
    EXPECT_EQ(written, encryptAll(data.left(13616)));
}

TEST(CipherStreamsTest, StopsAtTheEndOfTheDataEvenForHugeSizes) {
    CountingBuffer in(QByteArray("12345"));
    QByteArray written;
    QBuffer out(&written);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    TBlowfish bf;
    key(bf);
    // 2^40 is far past the data; the five bytes that arrive are processed, and the loop ends at
    // the end of the data.
    EXPECT_EQ(bf.EncryptStream(in, out, qint64{1} << 40), 5);
    EXPECT_EQ(written, encryptAll("12345"));
}

TEST(CipherStreamsTest, NegativeSizeIsRefusedBeforeReading) {
    CountingBuffer in(QByteArray("12345"));
    QByteArray written;
    QBuffer out(&written);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    TBlowfish bf;
    key(bf);
    // -1 throws before any read, so the read list stays empty.
    EXPECT_THROW(bf.EncryptStream(in, out, -1), ECipherError);
    EXPECT_TRUE(in.reads.empty());
}

TEST(CipherStreamsTest, ReadAndWriteFailuresRaise) {
    TBlowfish bf;
    key(bf);
    QBuffer closedIn;
    QByteArray written;
    QBuffer out(&written);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // A QBuffer that was never opened fails to read, which raises EInOutError.
    EXPECT_THROW(bf.EncryptStream(closedIn, out, 10), platform::EInOutError);

    CountingBuffer in(QByteArray("12345678"));
    QByteArray target;
    QBuffer readOnlyOut(&target);
    ASSERT_TRUE(readOnlyOut.open(QIODevice::ReadOnly));
    // A device opened read-only fails on write.
    EXPECT_THROW(bf.EncryptStream(in, readOnlyOut, 8), platform::EInOutError);
}

TEST(CipherStreamsTest, UnkeyedCipherRaisesCipherNotInitialized) {
    CountingBuffer in(QByteArray("12345678"));
    QByteArray written;
    QBuffer out(&written);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    TBlowfish bf;
    // When the cipher is unkeyed, nothing reaches the output.
    EXPECT_THROW(bf.EncryptStream(in, out, 8), EBlockCipherError);
    EXPECT_TRUE(written.isEmpty());
}

// ---- Passphrase keying

// A hash class with a 512-bit digest, larger than the toy cipher's 64-bit key maximum.
class WideHash final : public THashImpl<WideHash> {
  public:
    static constexpr int kId = 901;
    static constexpr const char* kAlgorithm = "Wide";
    static constexpr int kHashSize = 512;
    static bool ClassSelfTest() { return true; }

  protected:
    void InitState() override { sum_ = 0; }
    // Rolling sum*31 + byte, wrapping in unsigned arithmetic.
    void UpdateBytes(const std::uint8_t* data, std::size_t size) override {
        for (std::size_t i = 0; i < size; ++i) {
            sum_ = sum_ * 31 + data[i];
        }
    }
    // Writes 64 bytes, the 512 bits kHashSize declares; each byte is the running sum plus its
    // index.
    void FinalDigest(std::uint8_t* digest) override {
        for (int i = 0; i < 64; ++i) {
            digest[i] = static_cast<std::uint8_t>(sum_ + static_cast<unsigned>(i));
        }
    }

  private:
    unsigned sum_ = 0;
};

// A hash whose digest cannot be produced.
class BrokenHash final : public THashImpl<BrokenHash> {
  public:
    static constexpr int kId = 902;
    static constexpr const char* kAlgorithm = "Broken";
    static constexpr int kHashSize = 160;
    static bool ClassSelfTest() { return false; }

  protected:
    void InitState() override {}
    void UpdateBytes(const std::uint8_t*, std::size_t) override {}
    // Throws while the digest is made, which drives InitStr into its failure path.
    void FinalDigest(std::uint8_t*) override { throw std::bad_alloc(); }
};

// SHA-1 digest of the bytes, used as the explicit key that InitStr results are compared with.
Bytes sha1Of(const QByteArray& bytes) {
    TSHA1 h;
    h.Init();
    h.UpdateStr(bytes);
    return toBytes(h.Final());
}

TEST(InitStr, Sha1OnBlowfishKeysWithTheWholeDigest) {
    TBlowfish viaText;
    viaText.InitStr(QByteArray("secret"), hashClassOf<TSHA1>());
    TBlowfish viaKey;
    // 160 bits is under Blowfish's 448-bit maximum, so the whole digest is the key.
    viaKey.Init(sha1Of("secret"), 160);
    EXPECT_EQ(CipherStateInspector::tables(viaText), CipherStateInspector::tables(viaKey));
    EXPECT_EQ(CipherStateInspector::iv(viaText), CipherStateInspector::iv(viaKey));
}

TEST(InitStr, Utf16PassphraseIsHashedAsLittleEndianPairs) {
    TBlowfish viaText;
    viaText.InitStr(QStringLiteral("abc"), hashClassOf<TSHA1>());
    TBlowfish viaKey;
    // "abc" as UTF-16 little-endian: each letter followed by a zero byte, six bytes in all.
    viaKey.Init(sha1Of(QByteArray("a\0b\0c\0", 6)), 160);
    EXPECT_EQ(CipherStateInspector::iv(viaText), CipherStateInspector::iv(viaKey));
}

TEST(InitStr, DigestLargerThanTheKeyMaximumIsCut) {
    ToyCipher<8> toy;
    toy.InitStr(QByteArray("pass"), hashClassOf<WideHash>());
    WideHash h;
    h.Init();
    h.UpdateStr(QByteArray("pass"));
    const Bytes digest = toBytes(h.Final());
    // The 512-bit digest is cut to the toy's 64-bit maximum, its first 8 bytes.
    EXPECT_EQ(toy.lastKey, Bytes(digest.begin(), digest.begin() + 8));
    EXPECT_TRUE(toy.Initialized());
}

TEST(InitStr, AnyFailureBecomesTheDigestMessageAndLeavesTheCipherUnkeyed) {
    // A null class reference and a hash that throws in FinalDigest both end in the same message.
    const THashClass failing[] = {THashClass(), hashClassOf<BrokenHash>()};
    for (const THashClass& hashClass : failing) {
        TBlowfish bf;
        // Keys the cipher first, so the test shows the failure also drops an existing key.
        bf.InitStr(QByteArray("first"), hashClassOf<TSHA1>());
        try {
            bf.InitStr(QByteArray("second"), hashClass);
            ADD_FAILURE() << "no exception";
        } catch (const ECipherError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Unable to allocate sufficient memory for hash digest"));
        }
        EXPECT_FALSE(bf.Initialized());
        // Tables read 0xFF, the burned state.
        EXPECT_TRUE(allBytesAre(CipherStateInspector::tables(bf), 0xFF));
    }
}

TEST(InitStr, EqualPassphrasesGiveEqualOutput) {
    TBlowfish a;
    TBlowfish b;
    a.InitStr(QStringLiteral("hasło"), hashClassOf<TSHA1>());
    b.InitStr(QStringLiteral("hasło"), hashClassOf<TSHA1>());
    // 37 bytes is not a multiple of the 8-byte block.
    const QByteArray plain = randomData(37, 1);
    QByteArray x(plain.size(), '\0');
    QByteArray y(plain.size(), '\0');
    a.Encrypt(plain.constData(), x.data(), static_cast<std::size_t>(plain.size()));
    b.Encrypt(plain.constData(), y.data(), static_cast<std::size_t>(plain.size()));
    EXPECT_EQ(x, y);
}

// ---- Class references

TEST(ClassReferences, NullReferencesGiveBaseValues) {
    // A default-constructed reference is null and answers -1, an empty name, false and nullptr.
    const THashClass hash;
    EXPECT_TRUE(hash.IsNull());
    EXPECT_EQ(hash.GetId(), -1);
    EXPECT_EQ(hash.GetAlgorithm(), QString());
    EXPECT_EQ(hash.GetHashSize(), -1);
    EXPECT_FALSE(hash.SelfTest());
    EXPECT_EQ(hash.Create(), nullptr);

    const TCipherClass cipher;
    EXPECT_EQ(cipher.GetMaxKeySize(), -1);
    EXPECT_EQ(cipher.GetBlockSize(), -1);
    EXPECT_EQ(cipher.Create(), nullptr);
}

TEST(ClassReferences, OneReferencePerClass) {
    EXPECT_EQ(hashClassOf<TSHA1>(), hashClassOf<TSHA1>());
    EXPECT_FALSE(hashClassOf<TSHA1>() == hashClassOf<WideHash>());
    // Block size is reported in bits: 16 bytes give 128 and 8 give 64.
    EXPECT_EQ(cipherClassOf<ToyCipher<16>>().GetBlockSize(), 128);
    EXPECT_EQ(cipherClassOf<ToyCipher<8>>().GetBlockSize(), 64);
}

// ---- Ciphers without blocks

// A keystream cipher of the simplest kind (xor with the repeated key), enough to show which
// hooks the base calls.
class XorStream final : public TCipherImpl<XorStream, TCipher> {
  public:
    static constexpr int kId = 903;
    static constexpr const char* kAlgorithm = "Xor";
    static constexpr int kMaxKeySize = 32;
    static bool ClassSelfTest() { return true; }

    // XOR is its own inverse, so Encrypt and Decrypt share apply; position_ carries across calls
    // until Reset.
    void Encrypt(const void* in, void* out, std::size_t n) override { apply(in, out, n); }
    void Decrypt(const void* in, void* out, std::size_t n) override { apply(in, out, n); }
    void Reset() override { position_ = 0; }
    // Clears the key and position, then runs the base Burn.
    void Burn() override {
        key_.clear();
        position_ = 0;
        TCipher::Burn();
    }
    Bytes key_;

  protected:
    void InitKey(std::span<const std::uint8_t> Key, std::uint32_t,
                 std::span<const std::uint8_t>) override {
        key_.assign(Key.begin(), Key.end());
        position_ = 0;
    }

  private:
    // key_ must not be empty, since position_ % key_.size() would divide by zero.
    void apply(const void* in, void* out, std::size_t n) {
        const auto* i = static_cast<const std::uint8_t*>(in);
        auto* o = static_cast<std::uint8_t*>(out);
        for (std::size_t k = 0; k < n; ++k, ++position_) {
            o[k] = i[k] ^ key_[position_ % key_.size()];
        }
    }
    std::size_t position_ = 0;
};

TEST(StreamCipher, InitPassesTheWholeKeyBytesAndAppliesTheSizeRules) {
    XorStream c;
    const Bytes key = {0x10, 0x20, 0x30, 0x40};
    c.Init(key, 12);
    // 12 bits hands down one whole byte; 32 bits hands down all four.
    EXPECT_EQ(c.key_, Bytes{0x10});
    c.Init(key, 32);
    EXPECT_EQ(c.key_, key);
    // 36 bits is over kMaxKeySize 32, so Init throws; the failure burns the cipher, which clears
    // key_.
    EXPECT_THROW(c.Init(key, 36), ECipherError);
    EXPECT_FALSE(c.Initialized());
    EXPECT_TRUE(c.key_.empty());
}

TEST(StreamCipher, StringOperationsUseEncryptAndDecrypt) {
    XorStream c;
    c.Init(Bytes{0x01}, 8);
    // Byte text is encrypted and then Base64-encoded.
    EXPECT_EQ(c.EncryptString(QByteArray("ab")), QByteArray("YGM="));  // 60 63
    c.Reset();
    EXPECT_EQ(c.DecryptString(QByteArray("YGM=")), QByteArray("ab"));
    c.Reset();
    // QString text is encrypted as its UTF-16 little-endian bytes.
    const QString encrypted = c.EncryptString(QStringLiteral("A"));
    EXPECT_EQ(encrypted, QStringLiteral("QAE="));  // 41 00 -> 40 01
    c.Reset();
    EXPECT_EQ(c.DecryptString(encrypted), QStringLiteral("A"));
}

TEST(StreamCipher, BaseLevelValuesRefuseEveryKey) {
    class Bare final : public TCipher {
      public:
        void Encrypt(const void*, void*, std::size_t) override {}
        void Decrypt(const void*, void*, std::size_t) override {}

      protected:
        void InitKey(std::span<const std::uint8_t>, std::uint32_t,
                     std::span<const std::uint8_t>) override {}
    };
    Bare bare;
    EXPECT_EQ(bare.GetId(), -1);
    EXPECT_EQ(bare.GetAlgorithm(), QString());
    EXPECT_EQ(bare.GetMaxKeySize(), -1);
    EXPECT_FALSE(bare.SelfTest());
    // A maximum key size of -1 leaves no size that fits, so Init and InitStr both throw.
    EXPECT_THROW(bare.Init(Bytes(8, 0), 64), ECipherError);
    EXPECT_THROW(bare.InitStr(QByteArray("x"), hashClassOf<TSHA1>()), ECipherError);
    EXPECT_FALSE(bare.Initialized());
}

}  // namespace
