/*
 * Checks the code page tables reached through CodePage::byNumber, which returns null for a number
 * it has no table for. decode and encode convert whole byte arrays and strings, while toUnicode
 * converts one byte. Bytes a page leaves undefined decode to the character of the same value, and
 * characters a page lacks encode to '?'. The system ANSI and OEM pages can be replaced for a test.
 */
#include <gtest/gtest.h>

#include "platform/CodePages.h"

using platform::CodePage;

TEST(CodePages, PolishLettersInDosAndWindowsPages) {
    const CodePage* cp852 = CodePage::byNumber(852);
    const CodePage* cp1250 = CodePage::byNumber(1250);
    ASSERT_NE(cp852, nullptr);
    ASSERT_NE(cp1250, nullptr);
    // "ąę" in 852 is A5 A9, in 1250 B9 EA.
    EXPECT_EQ(cp852->decode(QByteArray("\xA5\xA9")), QStringLiteral("ąę"));
    EXPECT_EQ(cp1250->decode(QByteArray("\xB9\xEA")), QStringLiteral("ąę"));
    // ASCII letters pass through unchanged and each Polish letter becomes a single byte.
    EXPECT_EQ(cp1250->encode(u"Zażółć"), QByteArray("Za\xBF\xF3\xB3\xE6"));
}

TEST(CodePages, UndefinedBytesKeepTheirValueAndUnmappableCharactersBecomeQuestionMarks) {
    const CodePage* cp1252 = CodePage::byNumber(1252);
    ASSERT_NE(cp1252, nullptr);
    // 0x81 is undefined in 1252 and decodes to U+0081, while 0x80 decodes to the euro sign.
    EXPECT_EQ(cp1252->toUnicode(0x81), u'\x81');
    EXPECT_EQ(cp1252->toUnicode(0x80), u'\x20AC');
    // ł is not in 1252, so it becomes '?' beside the euro's 0x80.
    EXPECT_EQ(cp1252->encode(u"ł€"), QByteArray("?\x80"));
    // 65001 has no table, so callers must check the pointer, as the ASSERT_NEs do.
    EXPECT_EQ(CodePage::byNumber(65001), nullptr);
}

TEST(CodePages, EveryCharacterOfAPageRoundTrips) {
    // Undefined bytes may share a character with a defined one, so compare texts, not bytes.
    for (int number : {437, 737, 850, 852, 857, 866, 1250, 1251, 1252, 1253, 1254, 1257}) {
        const CodePage* cp = CodePage::byNumber(number);
        ASSERT_NE(cp, nullptr) << number;
        // All 256 byte values, decoded as one text.
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b) {
            all[b] = static_cast<char>(b);
        }
        const QString text = cp->decode(all);
        EXPECT_EQ(cp->decode(cp->encode(text)), text) << number;
    }
}

TEST(CodePages, SystemPagesCanBeSetForTests) {
    platform::setSystemCodePages(1250, 852);
    // setSystemCodePages takes the ANSI page first and the OEM page second.
    EXPECT_EQ(platform::ansiCodec().number(), 1250);
    EXPECT_EQ(platform::oemCodec().number(), 852);
}
