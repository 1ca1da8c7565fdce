/*
 * Implements padded Base64 over raw byte spans, plus QByteArray and QString wrappers that size the
 * output and then call the span functions. Encoding turns each 3 input bytes into 4 alphabet
 * characters. Decoding looks up each character in a 256-entry table built at compile time. The
 * span functions never allocate; they throw platform::EConvertError when Output is too small. The
 * QString overloads work on UTF-16LE bytes: encoding takes the text's UTF-16LE bytes, and decoding
 * first turns the text into bytes with the ANSI codec.
 */
#include "cipher/Base64Codec.h"

#include <array>

#include "cipher/Utf16Le.h"
#include "platform/CodePages.h"
#include "platform/Exception.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// 255 lies outside the digit range 0..63, so it can mark "=" without clashing with any real digit
// value.
constexpr std::uint8_t kPad = 255;

// The table starts zeroed, so every byte outside the alphabet decodes to 0. Each alphabet
// character maps to its index, for example 'A' to 0 and '/' to 63.
constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    }
    table['='] = kPad;
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecode = makeDecodeTable();

std::span<const std::uint8_t> bytesOf(const QByteArray& a) {
    return {reinterpret_cast<const std::uint8_t*>(a.constData()),
            static_cast<std::size_t>(a.size())};
}

}  // namespace

std::size_t Base64EncodeBytes(std::span<const std::uint8_t> Input, std::span<char> Output) {
    const std::size_t n = Input.size();
    // Rounds up to whole 4-character groups: n = 4 gives 6 / 3 * 4 = 8, and n = 0 gives 0.
    const std::size_t needed = (n + 2) / 3 * 4;
    if (Output.size() < needed) {
        throw platform::EConvertError(QStringLiteral("Base64 output holds %1 characters, %2 needed")
                                          .arg(Output.size())
                                          .arg(needed));
    }
    const std::uint8_t* in = Input.data();
    char* out = Output.data();
    std::size_t i = 0;
    // Written as i + 3 <= n rather than i < n - 2, so an input shorter than 3 bytes cannot wrap
    // the unsigned subtraction. Example: "Man" (0x4D 0x61 0x6E) splits into 19, 22, 5, 46, which
    // gives "TWFu".
    for (; i + 3 <= n; i += 3, out += 4) {
        const std::uint8_t b0 = in[i];
        const std::uint8_t b1 = in[i + 1];
        const std::uint8_t b2 = in[i + 2];
        out[0] = kAlphabet[b0 >> 2];
        out[1] = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        out[2] = kAlphabet[((b1 & 15) << 2) | (b2 >> 6)];
        out[3] = kAlphabet[b2 & 63];
    }
    // With one byte left, two characters plus "==" are written ("M" becomes "TQ=="). With two
    // bytes left, three characters plus "=" are written.
    if (n - i == 1) {
        const std::uint8_t b0 = in[i];
        out[0] = kAlphabet[b0 >> 2];
        out[1] = kAlphabet[(b0 & 3) << 4];
        out[2] = '=';
        out[3] = '=';
    } else if (n - i == 2) {
        const std::uint8_t b0 = in[i];
        const std::uint8_t b1 = in[i + 1];
        out[0] = kAlphabet[b0 >> 2];
        out[1] = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        out[2] = kAlphabet[(b1 & 15) << 2];
        out[3] = '=';
    }
    return needed;
}

std::size_t Base64DecodeBytes(std::span<const char> Input, std::span<std::uint8_t> Output) {
    // Only the size check uses groups * 3; a padded last group fills fewer bytes, and the true
    // count is returned.
    const std::size_t groups = Input.size() / 4;
    if (Output.size() < groups * 3) {
        throw platform::EConvertError(QStringLiteral("Base64 output holds %1 bytes, %2 needed")
                                          .arg(Output.size())
                                          .arg(groups * 3));
    }
    std::size_t written = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        const char* c = Input.data() + 4 * g;
        const std::uint8_t w = kDecode[static_cast<unsigned char>(c[0])];
        const std::uint8_t x = kDecode[static_cast<unsigned char>(c[1])];
        const std::uint8_t y = kDecode[static_cast<unsigned char>(c[2])];
        const std::uint8_t z = kDecode[static_cast<unsigned char>(c[3])];
        // The uint8_t casts drop the bits shifted past 8, so x << 4 keeps only x's low 4 bits.
        // Padding is checked only in the third and fourth position of each group. Example: "TQ=="
        // gives w = 19 and x = 16, so (76 | 1) = 77 ('M'); y is the pad, so the group yields one
        // byte.
        Output[written++] = static_cast<std::uint8_t>((w << 2) | (x >> 4));
        if (y != kPad) {
            Output[written++] = static_cast<std::uint8_t>((x << 4) | (y >> 2));
            if (z != kPad) {
                Output[written++] = static_cast<std::uint8_t>((y << 6) | z);
            }
        }
    }
    return written;
}

QByteArray Base64EncodeText(const QByteArray& Text) {
    const std::size_t n = static_cast<std::size_t>(Text.size());
    // Sized exactly as Base64EncodeBytes requires, so that call cannot throw here.
    QByteArray result(static_cast<qsizetype>((n + 2) / 3 * 4), Qt::Uninitialized);
    Base64EncodeBytes(bytesOf(Text), std::span<char>(result.data(), result.size()));
    return result;
}

QString Base64EncodeText(const QString& Text) {
    // fromLatin1 is enough because every output character is ASCII from the alphabet.
    return QString::fromLatin1(Base64EncodeText(cipher::utf16LeBytes(Text)));
}

QByteArray Base64DecodeText(const QByteArray& Text) {
    // Allocates the largest possible size, then truncates to what was written. For example, "TQ=="
    // allocates 3 bytes and keeps 1.
    QByteArray result(Text.size() / 4 * 3, Qt::Uninitialized);
    const std::size_t written = Base64DecodeBytes(
        std::span<const char>(Text.constData(), static_cast<std::size_t>(Text.size())),
        std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(result.data()),
                                static_cast<std::size_t>(result.size())));
    result.truncate(static_cast<qsizetype>(written));
    return result;
}

QString Base64DecodeText(const QString& Text) {
    return cipher::fromUtf16LeBytes(Base64DecodeText(platform::ansiCodec().encode(Text)));
}
