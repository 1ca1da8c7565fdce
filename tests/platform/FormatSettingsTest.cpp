/*
 * Checks that FormatSettings::fromSystem reads number, currency and date texts from the locale set
 * through UserLocaleOverride. It also checks that FormatSettingsGuard puts a settings record back
 * when its scope ends. The guard tests cover an explicit record, the shared record from
 * platform::formatSettings(), exits by exception, an overridden decimal separator, and nested
 * guards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/FormatSettings.h"
#include "platform/FormatSettingsGuard.h"
#include "platform/UserLocale.h"

using platform::FormatSettings;
using platform::FormatSettingsGuard;

namespace {

// One expected reading per locale name: separators, currency symbol, positive and negative layout
// codes, and currency decimals.
struct LocaleCase {
    const char* locale;
    char16_t decimal;
    char16_t thousands;
    const char16_t* symbol;
    int positive;
    int negative;
    int decimals;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.locale;
}

class CurrencyFromLocale : public ::testing::TestWithParam<LocaleCase> {};

}  // namespace

TEST_P(CurrencyFromLocale, ReadsSeparatorsSymbolLayoutAndDecimals) {
    const LocaleCase& c = GetParam();
    // fromSystem is called while the override object is alive, so the expected values follow the
    // named locale.
    const platform::UserLocaleOverride locale{QLocale(QString::fromLatin1(c.locale))};
    const FormatSettings fs = FormatSettings::fromSystem();
    EXPECT_EQ(fs.DecimalSeparator, QChar(c.decimal));
    EXPECT_EQ(fs.ThousandSeparator, QChar(c.thousands));
    EXPECT_EQ(fs.CurrencyString, QString::fromUtf16(c.symbol));
    EXPECT_EQ(fs.CurrencyFormat, c.positive);
    EXPECT_EQ(fs.NegCurrFormat, c.negative);
    EXPECT_EQ(fs.CurrencyDecimals, c.decimals);
}

// Locales whose own pattern brackets negative amounts get the minus sign in front (pl_PL, en_US,
// nl_NL, ja_JP, fa_IR); the others keep their pattern, with direction marks and the Unicode minus
// sign understood.
INSTANTIATE_TEST_SUITE_P(
    Locales, CurrencyFromLocale,
    ::testing::Values(LocaleCase{"pl_PL", u',', u'\u00A0', u"zł", 3, 8, 2},
                      LocaleCase{"de_DE", u',', u'.', u"€", 3, 8, 2},
                      LocaleCase{"en_US", u'.', u',', u"$", 0, 1, 2},
                      LocaleCase{"nl_NL", u',', u'.', u"€", 2, 9, 2},
                      LocaleCase{"ja_JP", u'.', u',', u"￥", 0, 1, 0},
                      LocaleCase{"de_CH", u'.', u'\u2019', u"CHF", 3, 8, 2},
                      LocaleCase{"sv_SE", u',', u'\u00A0', u"kr", 3, 8, 2},
                      LocaleCase{"ar_EG", u'\u066B', u'\u066C', u"ج.م.\u200F", 3, 8, 2},
                      LocaleCase{"fa_IR", u'\u066B', u'\u066C', u"ریال", 2, 9, 0}));

// The month and day lists start at index 0 with January, in its genitive form, and with Sunday.
TEST(FormatSettingsFromLocale, ReadsThePolishDateAndTimeTexts) {
    const platform::UserLocaleOverride locale{QLocale(QStringLiteral("pl_PL"))};
    const FormatSettings fs = FormatSettings::fromSystem();
    EXPECT_EQ(fs.ShortDateFormat, QStringLiteral("d.mm.yyyy"));
    EXPECT_EQ(fs.DateSeparator, u'.');
    EXPECT_EQ(fs.TimeSeparator, u':');
    EXPECT_EQ(fs.LongMonthNames.value(0), QStringLiteral("stycznia"));
    EXPECT_EQ(fs.LongDayNames.value(0), QStringLiteral("niedziela"));
}

// The guard takes a snapshot at construction. settings() must be the very object passed in, and
// saved() keeps the old values while the record is being changed.
TEST(FormatSettingsGuardTest, PutsEveryFieldBackWhenTheScopeEnds) {
    FormatSettings fs;
    fs.CurrencyString = QStringLiteral("zł");
    fs.ThousandSeparator = u'\u00A0';
    const FormatSettings before = fs;
    {
        FormatSettingsGuard guard(fs);
        EXPECT_EQ(&guard.settings(), &fs);
        fs.CurrencyString.clear();
        fs.CurrencyDecimals = 7;
        fs.ThousandSeparator = u' ';
        fs.DecimalSeparator = u',';
        fs.ShortDateFormat = QStringLiteral("x");
        EXPECT_EQ(guard.saved().CurrencyString, QStringLiteral("zł"));
    }
    EXPECT_EQ(fs.CurrencyString, before.CurrencyString);
    EXPECT_EQ(fs.CurrencyDecimals, before.CurrencyDecimals);
    EXPECT_EQ(fs.ThousandSeparator, before.ThousandSeparator);
    EXPECT_EQ(fs.DecimalSeparator, before.DecimalSeparator);
    EXPECT_EQ(fs.ShortDateFormat, before.ShortDateFormat);
}

// A guard built without arguments covers the shared record from platform::formatSettings(), and
// its restore must still run when the exception leaves the block.
TEST(FormatSettingsGuardTest, PutsTheRecordBackWhenAnExceptionLeaves) {
    FormatSettings& fs = platform::formatSettings();
    const FormatSettings before = fs;
    EXPECT_THROW(
        {
            FormatSettingsGuard guard;
            fs.CurrencyDecimals = before.CurrencyDecimals + 3;
            fs.DecimalSeparator = u'#';
            throw std::runtime_error("raised inside an amount operation");
        },
        std::runtime_error);
    EXPECT_EQ(fs.CurrencyDecimals, before.CurrencyDecimals);
    EXPECT_EQ(fs.DecimalSeparator, before.DecimalSeparator);
}

// restoreDecimalSeparatorAs replaces only the decimal separator that will be put back. Other
// fields are still restored from the snapshot, both on normal exit and when an exception leaves
// the scope.
TEST(FormatSettingsGuardTest, CanLeaveAChosenDecimalSeparatorOnEveryPath) {
    FormatSettings fs;
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'\u00A0';
    {
        FormatSettingsGuard guard(fs);
        guard.restoreDecimalSeparatorAs(u'.');
        fs.ThousandSeparator = u' ';
    }
    EXPECT_EQ(fs.DecimalSeparator, u'.');
    EXPECT_EQ(fs.ThousandSeparator, u'\u00A0');

    fs.DecimalSeparator = u',';
    try {
        FormatSettingsGuard guard(fs);
        guard.restoreDecimalSeparatorAs(u'.');
        // Changing the separator after the call has no effect on the result: the chosen value is
        // what remains.
        fs.DecimalSeparator = u';';
        throw std::runtime_error("fails");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(fs.DecimalSeparator, u'.');
}

// Guards restore in reverse order of construction: the inner one puts back 4, then the outer one
// puts back 2.
TEST(FormatSettingsGuardTest, NestedGuardsUnwindInOrder) {
    FormatSettings fs;
    fs.CurrencyDecimals = 2;
    {
        FormatSettingsGuard outer(fs);
        fs.CurrencyDecimals = 4;
        {
            FormatSettingsGuard inner(fs);
            fs.CurrencyDecimals = 0;
        }
        EXPECT_EQ(fs.CurrencyDecimals, 4);
    }
    EXPECT_EQ(fs.CurrencyDecimals, 2);
}
