#include "CryptTestSupport.h"
#include "PackVectors.h"

#include <ostream>

void PrintTo(const BlockVector& v, std::ostream* os) {
    *os << v.id << " key " << v.key << " plain " << v.plain;
}
void PrintTo(const StreamVector& v, std::ostream* os) {
    *os << v.id << " key " << v.key;
}
void PrintTo(const HashVector& v, std::ostream* os) {
    *os << v.id << " \"" << v.message << "\" x" << v.repeat;
}
void PrintTo(const ModeVector& v, std::ostream* os) {
    *os << v.id << " key " << v.key << " iv " << v.iv;
}

namespace {

template <typename Row>
std::string rowName(const testing::TestParamInfo<Row>& info) {
    return testNameOf(info.param.id);
}

class BlockVectorTest : public testing::TestWithParam<BlockVector> {};

TEST_P(BlockVectorTest, EncryptsAndDecryptsOneBlock) {
    const BlockVector& v = GetParam();
    const auto cipher = blockCipherNamed(v.cipher);
    ASSERT_TRUE(cipher);
    const QByteArray key = QByteArray::fromHex(v.key);
    const QByteArray plain = QByteArray::fromHex(v.plain);
    cipher->Init(bytesOf(key), bitsOf(key));

    const QByteArray encrypted = encryptBlock(*cipher, plain);
    EXPECT_EQ(encrypted.toHex(), QByteArray(v.encrypted).toLower());

    QByteArray decrypted(encrypted.size(), '\0');
    cipher->DecryptECB(encrypted.constData(), decrypted.data());
    EXPECT_EQ(decrypted.toHex(), plain.toHex());
}

INSTANTIATE_TEST_SUITE_P(Published, BlockVectorTest, testing::ValuesIn(kBlockVectors),
                         rowName<BlockVector>);

// Encrypt continues the chain from the key; Reset rewinds it so Decrypt gives the plain text back.
void expectEncryptsThenDecrypts(TCipher& cipher, const QByteArray& plain,
                                const char* encryptedHex) {
    QByteArray data = plain;
    cipher.Encrypt(data.constData(), data.data(), static_cast<std::size_t>(data.size()));
    EXPECT_EQ(data.toHex(), QByteArray(encryptedHex));

    cipher.Reset();
    cipher.Decrypt(data.constData(), data.data(), static_cast<std::size_t>(data.size()));
    EXPECT_EQ(data.toHex(), plain.toHex());
}

class Rc4VectorTest : public testing::TestWithParam<StreamVector> {};

TEST_P(Rc4VectorTest, EncryptXorsTheKeystream) {
    const StreamVector& v = GetParam();
    const auto cipher = cipherNamed("rc4");
    ASSERT_TRUE(cipher);
    const QByteArray key = QByteArray::fromHex(v.key);
    const QByteArray plain = QByteArray::fromHex(v.plain);
    cipher->Init(bytesOf(key), bitsOf(key));
    expectEncryptsThenDecrypts(*cipher, plain, v.encrypted);
}

INSTANTIATE_TEST_SUITE_P(Published, Rc4VectorTest, testing::ValuesIn(kRc4Vectors),
                         rowName<StreamVector>);

class HashVectorTest : public testing::TestWithParam<HashVector> {};

TEST_P(HashVectorTest, Digest) {
    const HashVector& v = GetParam();
    const auto hash = TDYXCrypt::HashByName(QString::fromLatin1(v.hash));
    ASSERT_TRUE(hash);
    const QByteArray message = QByteArray(v.message).repeated(v.repeat);
    hash->Init();
    hash->Update(bytesOf(message));
    EXPECT_EQ(hash->Final().toHex(), QByteArray(v.digest));
}

INSTANTIATE_TEST_SUITE_P(Published, HashVectorTest, testing::ValuesIn(kHashVectors),
                         rowName<HashVector>);

class ModeVectorTest : public testing::TestWithParam<ModeVector> {};

TEST_P(ModeVectorTest, EncryptsAndDecryptsInTheMode) {
    const ModeVector& v = GetParam();
    const auto cipher = blockCipherNamed(v.cipher);
    ASSERT_TRUE(cipher);
    const QByteArray key = QByteArray::fromHex(v.key);
    const QByteArray iv = QByteArray::fromHex(v.iv);
    const QByteArray plain = QByteArray::fromHex(v.plain);
    cipher->Init(bytesOf(key), bitsOf(key), bytesOf(iv));
    cipher->SetCipherMode(v.mode);
    expectEncryptsThenDecrypts(*cipher, plain, v.encrypted);
}

INSTANTIATE_TEST_SUITE_P(Published, ModeVectorTest, testing::ValuesIn(kModeVectors),
                         rowName<ModeVector>);

}  // namespace
