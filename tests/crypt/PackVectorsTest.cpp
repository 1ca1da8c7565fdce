/*
 * Reads the rows of the shared crypto vector file once, sorts each into a use by its ID and cell
 * count, and feeds each use to its own parameterized suite: single blocks, stream keystreams,
 * digests and chained modes. Rows for algorithms tested elsewhere, and rows whose RC2 or RC5
 * settings differ from the catalogue's, are set aside as recognized. One test requires that no row
 * stays Unknown, so a new row in the file must either be testable here or be named in kNotHere.
 */
#include <QFileInfo>
#include <ostream>
#include <string>
#include <vector>

#include "CryptTestSupport.h"
#include "SharedData.h"
#include "support/CryptoVectors.h"

// The published vectors of ../shared/crypto/vectors.md through the catalogue. Every row with an
// ID is tested here or named below as tested elsewhere.
namespace {

// Maps an algorithm name used in the vector file's IDs to the name the catalogue knows it by.
struct TableName {
    const char* table;
    const char* catalogue;
};

// The file's AES rows run through the catalogue's "rijndael".
constexpr TableName kTableCiphers[] = {
    {"CAST128", "cast128"}, {"CAST256", "cast256"}, {"DES", "des"},         {"TDES", "3des"},
    {"GOST", "gost"},       {"ICE", "ice"},         {"THINICE", "thinice"}, {"ICE2", "ice2"},
    {"IDEA", "idea"},       {"MARS", "mars"},       {"MISTY1", "misty1"},   {"RC2", "rc2"},
    {"RC4", "rc4"},         {"RC5", "rc5"},         {"RC6", "rc6"},         {"AES", "rijndael"},
    {"SERPENT", "serpent"}, {"TEA", "tea"},         {"TWOFISH", "twofish"}};

constexpr TableName kTableHashes[] = {
    {"SHA256", "sha256"},    {"SHA384", "sha384"}, {"SHA512", "sha512"},
    {"MD4", "md4"},          {"MD5", "md5"},       {"RMD128", "ripemd128"},
    {"RMD160", "ripemd160"}, {"TIGER", "tiger"},   {"HAVAL5", "haval"}};

struct TableMode {
    const char* table;
    TCipherMode mode;
};

// CFB64 and CFB128 both map to cmCFBblock, and OFB and OFB64 both map to cmOFB; the width suffix
// does not choose a separate mode.
constexpr TableMode kTableModes[] = {
    {"CBC", TCipherMode::cmCBC},        {"CFB8", TCipherMode::cmCFB8bit},
    {"CFB64", TCipherMode::cmCFBblock}, {"CFB128", TCipherMode::cmCFBblock},
    {"OFB", TCipherMode::cmOFB},        {"OFB64", TCipherMode::cmOFB},
    {"CTR", TCipherMode::cmCTR}};

// Algorithms of the file that are not tested here.
constexpr const char* kNotHere[] = {
    "SHA1",       // the cipher engine's SHA-1 tests
    "BF",         // the cipher engine's Blowfish tests (with the modes' CBC-BF, ...)
    "BFK",        // the cipher engine's Blowfish tests
    "CAST128MT",  // a loop of a million encryptions, too slow for every run
    "RIJNDAEL",   // 160- and 224-bit Rijndael; the catalogue extends such keys to AES (AES-07)
    "ECB-DES",    // the blocks of DES-01 to DES-03 in a row
};

// Exact match against kNotHere; a prefix such as "BF" does not match "BFK".
bool notHere(const QString& table) {
    for (const char* name : kNotHere) {
        if (table == QLatin1String(name)) {
            return true;
        }
    }
    return false;
}

// Linear lookup in either table; returns nullptr if the name is not present.
template <std::size_t N>
const char* catalogueName(const TableName (&names)[N], const QString& table) {
    for (const TableName& name : names) {
        if (table == QLatin1String(name.table)) {
            return name.catalogue;
        }
    }
    return nullptr;
}

// Unknown is kept only for rows that no test takes; OtherParameters marks recognized rows with
// settings the catalogue does not use.
enum class Use { Block, Stream, Hash, Mode, NotHere, OtherParameters, Unknown };

struct PackVector {
    VectorRow row;
    Use use = Use::Unknown;
    const char* name = nullptr;  // the catalogue's name of the cipher or hash
    TCipherMode mode = TCipherMode::cmCBC;
};

void PrintTo(const PackVector& v, std::ostream* os) {
    *os << v.row.id;
}

// Test names come from the row ID, so a failure points to the row in the file.
std::string packVectorName(const testing::TestParamInfo<PackVector>& info) {
    return support::testNameOf(info.param.row.id);
}

const TableMode* modeNamed(const QString& table) {
    for (const TableMode& mode : kTableModes) {
        if (table == QLatin1String(mode.table)) {
            return &mode;
        }
    }
    return nullptr;
}

// The catalogue runs RC2 with 8 effective key bits per key byte and RC5 with 12 rounds; rows
// for other settings describe other ciphers.
bool catalogueSettings(const char* cipher, const QString& keyHex, const QString& notes) {
    // The key length in bits comes from the hex cell, so an 8-byte key gives 64 and an RC2 row
    // must say eff 64.
    const auto keyBits = static_cast<int>(QByteArray::fromHex(keyHex.toLatin1()).size() * 8);
    if (qstrcmp(cipher, "rc2") == 0) {
        return vectorParameter(notes, QStringLiteral("eff")) == keyBits;
    }
    if (qstrcmp(cipher, "rc5") == 0) {
        return vectorParameter(notes, QStringLiteral("r")) == 12;
    }
    return true;
}

// IDs name the algorithm, a mode's ID the mode and the cipher: "CAST128-01", "CBC-AES-01".
PackVector classify(const VectorRow& row) {
    // "CBC-AES" splits into mode "CBC" and cipher "AES"; "CAST128" has no dash and is all cipher.
    PackVector v{row};
    const QString algorithm = vectorAlgorithm(row.id);
    const qsizetype dash = algorithm.indexOf(QLatin1Char('-'));
    const QString modePart = dash < 0 ? QString() : algorithm.left(dash);
    const QString cipherPart = dash < 0 ? algorithm : algorithm.mid(dash + 1);
    // The whole algorithm is checked as well as the cipher part, so "ECB-DES" is set aside before
    // "DES" could match.
    if (notHere(algorithm) || notHere(cipherPart)) {
        v.use = Use::NotHere;
        return v;
    }
    // Hashes match on the whole algorithm and need a message cell and a digest cell.
    if (const char* hash = catalogueName(kTableHashes, algorithm)) {
        v.name = hash;
        v.use = row.cells.size() >= 2 ? Use::Hash : Use::Unknown;
        return v;
    }
    v.name = catalogueName(kTableCiphers, cipherPart);
    if (v.name == nullptr) {
        return v;
    }
    QString notes;
    // Block and stream rows hold key, plain and cipher, then notes in the fourth cell.
    if (dash < 0 && row.cells.size() >= 4) {
        v.use = cipherPart == QLatin1String("RC4") ? Use::Stream : Use::Block;
        notes = row.cells[3];
    } else if (const TableMode* mode = modeNamed(modePart); mode && row.cells.size() >= 5) {
        v.use = Use::Mode;
        v.mode = mode->mode;
        notes = row.cells[4];
    } else {
        return v;
    }
    if (!catalogueSettings(v.name, row.cells[0], notes)) {
        v.use = Use::OtherParameters;
    }
    return v;
}

const std::vector<PackVector>& allVectors() {
    // The static is built on the first call only, so every suite and the coverage test share one
    // reading of the file.
    static const std::vector<PackVector> vectors = [] {
        std::vector<PackVector> out;
        for (const VectorRow& row : readVectorRows(sharedPath(kCryptoVectorsFile), QString())) {
            // Only rows whose first cell is a vector ID are kept; other table lines are dropped.
            if (isVectorId(row.id)) {
                out.push_back(classify(row));
            }
        }
        return out;
    }();
    return vectors;
}

std::vector<PackVector> vectorsFor(Use use) {
    std::vector<PackVector> out;
    for (const PackVector& v : allVectors()) {
        if (v.use == use) {
            out.push_back(v);
        }
    }
    return out;
}

TEST(PackVectorFile, EveryRowIsTestedOrNamedAsTestedElsewhere) {
    DYX_REQUIRE_SHARED(kCryptoVectorsFile);
    ASSERT_FALSE(allVectors().empty()) << "no vector rows read";
    for (const PackVector& v : allVectors()) {
        // Each row must be tested here, be named in kNotHere, or be marked as having other
        // parameters.
        EXPECT_NE(v.use, Use::Unknown) << v.row.id << " has no test";
    }
}

class BlockVectorTest : public testing::TestWithParam<PackVector> {};

TEST_P(BlockVectorTest, EncryptsAndDecryptsOneBlock) {
    const VectorRow& row = GetParam().row;
    const auto cipher = blockCipherNamed(GetParam().name);
    ASSERT_TRUE(cipher);
    const QByteArray key = QByteArray::fromHex(row.cells[0].toLatin1());
    const QByteArray plain = QByteArray::fromHex(row.cells[1].toLatin1());
    const QByteArray expected = QByteArray::fromHex(row.cells[2].toLatin1());
    cipher->Init(bytesOf(key), bitsOf(key));

    const QByteArray encrypted = encryptBlock(*cipher, plain);
    EXPECT_EQ(encrypted.toHex(), expected.toHex());

    QByteArray decrypted(encrypted.size(), '\0');
    // Decrypting the computed block rather than the expected one checks the inverse even when the
    // encryption check fails.
    cipher->DecryptECB(encrypted.constData(), decrypted.data());
    EXPECT_EQ(decrypted.toHex(), plain.toHex());
}

INSTANTIATE_TEST_SUITE_P(Published, BlockVectorTest, testing::ValuesIn(vectorsFor(Use::Block)),
                         packVectorName);
// An empty row set for this use must not count as an uninstantiated suite and fail the run.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(BlockVectorTest);

// Encrypt continues the chain from the key; Reset rewinds it so Decrypt gives the plain text back.
void expectEncryptsThenDecrypts(TCipher& cipher, const QByteArray& plain,
                                const QByteArray& expected) {
    QByteArray data = plain;
    cipher.Encrypt(data.constData(), data.data(), static_cast<std::size_t>(data.size()));
    EXPECT_EQ(data.toHex(), expected.toHex());

    // Without Reset, Decrypt would continue from the chain state left by Encrypt and garble the
    // result.
    cipher.Reset();
    cipher.Decrypt(data.constData(), data.data(), static_cast<std::size_t>(data.size()));
    EXPECT_EQ(data.toHex(), plain.toHex());
}

class StreamVectorTest : public testing::TestWithParam<PackVector> {};

TEST_P(StreamVectorTest, EncryptXorsTheKeystream) {
    const VectorRow& row = GetParam().row;
    const auto cipher = cipherNamed(GetParam().name);
    ASSERT_TRUE(cipher);
    const QByteArray key = QByteArray::fromHex(row.cells[0].toLatin1());
    cipher->Init(bytesOf(key), bitsOf(key));
    expectEncryptsThenDecrypts(*cipher, QByteArray::fromHex(row.cells[1].toLatin1()),
                               QByteArray::fromHex(row.cells[2].toLatin1()));
}

INSTANTIATE_TEST_SUITE_P(Published, StreamVectorTest, testing::ValuesIn(vectorsFor(Use::Stream)),
                         packVectorName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StreamVectorTest);

class HashVectorTest : public testing::TestWithParam<PackVector> {};

TEST_P(HashVectorTest, Digest) {
    const VectorRow& row = GetParam().row;
    const auto hash = TDYXCrypt::HashByName(QString::fromLatin1(GetParam().name));
    ASSERT_TRUE(hash);
    hash->Init();
    hash->Update(bytesOf(vectorMessage(row.cells[0])));
    // Both sides go through fromHex and toHex, so the file's hex case does not matter and a
    // mismatch prints as hex.
    EXPECT_EQ(hash->Final().toHex(), QByteArray::fromHex(row.cells[1].toLatin1()).toHex());
}

INSTANTIATE_TEST_SUITE_P(Published, HashVectorTest, testing::ValuesIn(vectorsFor(Use::Hash)),
                         packVectorName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HashVectorTest);

class ModeVectorTest : public testing::TestWithParam<PackVector> {};

TEST_P(ModeVectorTest, EncryptsAndDecryptsInTheMode) {
    const VectorRow& row = GetParam().row;
    const auto cipher = blockCipherNamed(GetParam().name);
    ASSERT_TRUE(cipher);
    const QByteArray key = QByteArray::fromHex(row.cells[0].toLatin1());
    const QByteArray iv = QByteArray::fromHex(row.cells[1].toLatin1());
    // The cells are key, IV, plain and cipher text; keying comes before the mode is set.
    cipher->Init(bytesOf(key), bitsOf(key), bytesOf(iv));
    cipher->SetCipherMode(GetParam().mode);
    expectEncryptsThenDecrypts(*cipher, QByteArray::fromHex(row.cells[2].toLatin1()),
                               QByteArray::fromHex(row.cells[3].toLatin1()));
}

INSTANTIATE_TEST_SUITE_P(Published, ModeVectorTest, testing::ValuesIn(vectorsFor(Use::Mode)),
                         packVectorName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ModeVectorTest);

}  // namespace
