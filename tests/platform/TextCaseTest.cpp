/*
 * Checks that lowerCase and upperCase follow the locale set by UserLocaleOverride, and that
 * TStringList::indexOf compares case-insensitively under that same locale. Each test builds an
 * override before its calls, and the override must outlive them. One table of letter rows is run
 * both ways. Further tests cover mappings that change a string's length, text with no case, and
 * nested overrides that are undone when their scope ends.
 */
#include <gtest/gtest.h>

#include "platform/StringList.h"
#include "platform/TextCase.h"
#include "platform/UserLocale.h"

using platform::lowerCase;
using platform::upperCase;
using platform::UserLocaleOverride;

namespace {

// Each row names the locale passed to QLocale and gives an upper and a lower form, each of which
// must map to the other.
struct CaseRow {
    const char* locale;
    const char16_t* upper;
    const char16_t* lower;
};

// A failing row prints as its locale and its upper text, converted from UTF-16 through QString.
void PrintTo(const CaseRow& r, std::ostream* os) {
    *os << r.locale << ' ' << QString::fromUtf16(r.upper).toStdString();
}

class LocaleCase : public ::testing::TestWithParam<CaseRow> {};

}  // namespace

TEST_P(LocaleCase, MapsEveryLetterBothWays) {
    // The override lives to the end of the test, so both calls below see the row's locale.
    const UserLocaleOverride locale{QLocale(QString::fromLatin1(GetParam().locale))};
    EXPECT_EQ(lowerCase(GetParam().upper), QString::fromUtf16(GetParam().lower));
    EXPECT_EQ(upperCase(GetParam().lower), QString::fromUtf16(GetParam().upper));
}

// The "C" row checks that Polish letters map without a Polish locale. The Turkish row only passes
// under tr_TR, where "I" lowers to dotless ı and "İ" to i.
INSTANTIATE_TEST_SUITE_P(
    Letters, LocaleCase,
    ::testing::Values(
        // All eighteen Polish letters, in a Polish and in a neutral locale.
        CaseRow{"pl_PL", u"ĄĆĘŁŃÓŚŹŻ ZAŻÓŁĆ GĘŚLĄ JAŹŃ", u"ąćęłńóśźż zażółć gęślą jaźń"},
        CaseRow{"C", u"ĄĆĘŁŃÓŚŹŻ", u"ąćęłńóśźż"}, CaseRow{"en_US", u"BLOWFISH", u"blowfish"},
        CaseRow{"de_DE", u"ÄÖÜ STRASSE", u"äöü strasse"},
        CaseRow{"cs_CZ", u"ŘŠČŽŮĚŤĎŇ", u"řščžůěťďň"}, CaseRow{"ru_RU", u"ЖЁЛТЫЙ", u"жёлтый"},
        CaseRow{"el_GR", u"ΑΘΗΝΑ", u"αθηνα"},
        // The locale decides: Turkish has a dotted and a dotless i.
        CaseRow{"tr_TR", u"İSTANBUL IĞDIR", u"istanbul ığdır"}));

TEST(TextCase, ExpandsWhereTheFullMappingDoes) {
    const UserLocaleOverride locale{QLocale(QStringLiteral("de_DE"))};
    // ß becomes two letters, so the mapping works on the whole string, not letter for letter, and
    // the result is longer than the input.
    EXPECT_EQ(upperCase(u"straße"), QStringLiteral("STRASSE"));
    EXPECT_EQ(lowerCase(u""), QString());
    // Digits, spaces and punctuation have no case and pass through unchanged.
    EXPECT_EQ(lowerCase(u"123 #-_"), QStringLiteral("123 #-_"));
}

TEST(TextCase, TheOverrideEndsWithItsScope) {
    const QString before = lowerCase(u"I");
    {
        const UserLocaleOverride outer{QLocale(QStringLiteral("tr_TR"))};
        EXPECT_EQ(lowerCase(u"I"), QStringLiteral("ı"));
        {
            const UserLocaleOverride inner{QLocale(QStringLiteral("pl_PL"))};
            // The inner Polish override replaces the Turkish one, so "I" lowers to plain i here.
            EXPECT_EQ(lowerCase(u"I"), QStringLiteral("i"));
        }
        // Once the inner scope ends, the outer Turkish locale is back rather than the system one,
        // so overrides stack.
        EXPECT_EQ(lowerCase(u"I"), QStringLiteral("ı"));
    }
    EXPECT_EQ(lowerCase(u"I"), before);
    // With no override left, the user locale is the system locale again.
    EXPECT_EQ(platform::userLocale(), QLocale::system());
}

TEST(TextCase, StringListIndexOfComparesUnderTheUserLocale) {
    platform::TStringList list;
    list.add(QStringLiteral("ığdır"));
    list.add(QStringLiteral("Łódź"));
    list.add(QStringLiteral("iğdir"));
    {
        const UserLocaleOverride locale{QLocale(QStringLiteral("tr_TR"))};
        // Under tr_TR, "IĞDIR" lowers to "ığdır" (index 0) and "İĞDİR" to "iğdir" (index 2). Both
        // the list entry and the needle must be folded for "ŁÓDŹ" to find "Łódź".
        EXPECT_EQ(list.indexOf(u"IĞDIR"), 0);
        EXPECT_EQ(list.indexOf(u"İĞDİR"), 2);
        EXPECT_EQ(list.indexOf(u"ŁÓDŹ"), 1);
    }
    {
        const UserLocaleOverride locale{QLocale(QStringLiteral("pl_PL"))};
        // Under pl_PL, the same "IĞDIR" lowers to "iğdir", so the match moves to index 2.
        EXPECT_EQ(list.indexOf(u"IĞDIR"), 2);
        EXPECT_EQ(list.indexOf(u"łÓdŹ"), 1);
    }
}
