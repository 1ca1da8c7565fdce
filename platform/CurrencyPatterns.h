#pragma once

#include <array>
#include <string_view>

namespace platform {

// The layouts of the system's currency format codes: "$" stands for the currency symbol, "1" for
// the number. Positive codes 0-3, negative codes 0-15.
inline constexpr std::array<std::u16string_view, 4> kPositiveCurrencyPatterns{u"$1", u"1$", u"$ 1",
                                                                              u"1 $"};
inline constexpr std::array<std::u16string_view, 16> kNegativeCurrencyPatterns{
    u"($1)", u"-$1",  u"$-1",  u"$1-",  u"(1$)", u"-1$",  u"1-$",   u"1$-",
    u"-1 $", u"-$ 1", u"1 $-", u"$ 1-", u"$ -1", u"1- $", u"($ 1)", u"(1 $)"};

}  // namespace platform
