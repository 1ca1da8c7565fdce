/*
 * Checks the Base64 helpers against the RFC 4648 examples, against Qt's own toBase64 for every
 * length up to 100 and for all 256 byte values, and pins down how decoding treats incomplete
 * groups, early padding and characters outside the alphabet. The byte-span functions are checked
 * for their buffer-size errors. The QString overloads are checked for turning text into
 * little-endian UTF-16 code units before Base64.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <array>
#include <random>
#include <vector>

#include "cipher/Base64Codec.h"
#include "platform/Exception.h"

namespace {

// One RFC 4648 example, a plain text and its padded encoding; each case is checked in both
// directions.
struct Rfc4648Case {
    const char* plain;
    const char* encoded;
};

class Base64Rfc4648 : public ::testing::TestWithParam<Rfc4648Case> {};

TEST_P(Base64Rfc4648, EncodesAndDecodes) {
    const Rfc4648Case& c = GetParam();
    EXPECT_EQ(Base64EncodeText(QByteArray(c.plain)), QByteArray(c.encoded));
    EXPECT_EQ(Base64DecodeText(QByteArray(c.encoded)), QByteArray(c.plain));
}

INSTANTIATE_TEST_SUITE_P(Examples, Base64Rfc4648,
                         ::testing::Values(Rfc4648Case{"", ""}, Rfc4648Case{"f", "Zg=="},
                                           Rfc4648Case{"fo", "Zm8="}, Rfc4648Case{"foo", "Zm9v"},
                                           Rfc4648Case{"foob", "Zm9vYg=="},
                                           Rfc4648Case{"fooba", "Zm9vYmE="},
                                           Rfc4648Case{"foobar", "Zm9vYmFy"}));

TEST(Base64Codec, EncodeBytesReportsFullLengthAndUsesWholeAlphabet) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) {
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    // 256 bytes make 86 groups of three, the last one short, and each group gives 4 characters: 86
    // × 4 = 344, padding included.
    std::vector<char> out(344);
    EXPECT_EQ(Base64EncodeBytes(all, out), 344u);
    const QByteArray expected =
        QByteArray(reinterpret_cast<const char*>(all.data()), 256).toBase64();
    EXPECT_EQ(QByteArray(out.data(), 344), expected);
}

TEST(Base64Codec, LongInputHasNoLineBreaks) {
    const QByteArray data(300, 'x');
    const QByteArray encoded = Base64EncodeText(data);
    // 300 bytes are exactly 100 groups, so 400 characters; the checks below show no line wrapping
    // is added however long the output is.
    EXPECT_EQ(encoded.size(), 400);
    EXPECT_FALSE(encoded.contains('\n'));
    EXPECT_FALSE(encoded.contains('\r'));
    EXPECT_EQ(Base64DecodeText(encoded), data);
}

TEST(Base64Codec, RoundTripsEveryLengthUpTo100) {
    // The fixed seed gives the same bytes on every run, and lengths 0 to 100 hit each remainder
    // mod 3 many times.
    std::mt19937 rng(7);
    for (int n = 0; n <= 100; ++n) {
        QByteArray data(n, '\0');
        for (char& ch : data) {
            ch = static_cast<char>(rng());
        }
        const QByteArray encoded = Base64EncodeText(data);
        ASSERT_EQ(encoded, data.toBase64()) << n;
        ASSERT_EQ(Base64DecodeText(encoded), data) << n;
    }
}

TEST(Base64Codec, IgnoresTrailingCharactersOfAnIncompleteGroup) {
    // Six characters are one full group plus two leftovers; the leftovers give no byte, so only
    // the first group's three bytes come back, and three characters alone give nothing.
    EXPECT_EQ(Base64DecodeText(QByteArray("Zm9vYm")), QByteArray("foo"));
    EXPECT_EQ(Base64DecodeText(QByteArray("Zm9")), QByteArray());
}

TEST(Base64Codec, PaddingInThirdPlaceEndsTheGroupAfterOneByte) {
    // The two padded groups are decoded one after the other, so their bytes join.
    EXPECT_EQ(Base64DecodeText(QByteArray("Zg==Zm8=")), QByteArray("ffo"));
    EXPECT_EQ(Base64DecodeText(QByteArray("Zg=A")), QByteArray("f"));
}

// Eight characters make two groups of three bytes each, so the output length follows the group
// count even when no character belongs to the alphabet.
TEST(Base64Codec, CharactersOutsideTheAlphabetDoNotCrashAndKeepTheLength) {
    const QByteArray decoded = Base64DecodeText(QByteArray("\x80\xff*!~\x01\n "));
    EXPECT_EQ(decoded.size(), 6);
}

TEST(Base64Codec, RefusesTooSmallOutputBuffers) {
    const std::array<std::uint8_t, 4> in{1, 2, 3, 4};
    // Four bytes need two groups, 8 characters, so 7 is one short; eight characters decode to six
    // bytes, so 5 is one short.
    std::array<char, 7> small{};
    EXPECT_THROW(Base64EncodeBytes(in, small), platform::EConvertError);
    std::array<std::uint8_t, 5> bytes{};
    const char text[] = "Zm9vYmFy";
    EXPECT_THROW(Base64DecodeBytes(std::span<const char>(text, 8), bytes), platform::EConvertError);
}

TEST(Base64Codec, Utf16EncoderUsesLittleEndianCodeUnits) {
    EXPECT_EQ(Base64EncodeText(QStringLiteral("A")), QStringLiteral("QQA="));
    EXPECT_EQ(Base64EncodeText(QString()), QString());
    // U+017C (ż) is the bytes 7C 01.
    EXPECT_EQ(Base64EncodeText(QString(QChar(0x017C))), QStringLiteral("fAE="));
}

TEST(Base64Codec, Utf16DecoderDropsAnOddLastByte) {
    // "QUJD" is the three bytes 41 42 43: one code unit 0x4241, the 43 is dropped.
    const QString decoded = Base64DecodeText(QStringLiteral("QUJD"));
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_EQ(decoded.at(0).unicode(), 0x4241);
}

TEST(Base64Codec, Utf16RoundTripsPolishText) {
    const QString text = QStringLiteral("Zażółć gęślą jaźń");
    EXPECT_EQ(Base64DecodeText(Base64EncodeText(text)), text);
}

}  // namespace
