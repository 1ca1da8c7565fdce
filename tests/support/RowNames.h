#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

// Names and printed forms for the rows of parameterised tests.
namespace support {

// `text` as a test name: letters and digits stay, anything else becomes an underscore.
std::string testNameOf(std::string_view text);

// A row that carries its own name for the tests made from it.
template <typename Row>
concept LabelledRow = requires(const Row& row) {
    { row.label } -> std::convertible_to<std::string_view>;
};

// Prints a row as its label. gtest finds it by the row's namespace: a test file brings it into
// the namespace of its rows with `using support::PrintTo;`.
template <LabelledRow Row>
void PrintTo(const Row& row, std::ostream* os) {
    *os << std::string_view(row.label);
}

// For INSTANTIATE_TEST_SUITE_P: names each test after its row's label, or after the parameter
// itself when that is a text.
struct RowName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        if constexpr (LabelledRow<Param>) {
            return testNameOf(info.param.label);
        } else {
            return testNameOf(info.param);
        }
    }
};
inline constexpr RowName rowName;

// For INSTANTIATE_TEST_SUITE_P: names each test after one member of its row, for rows whose name
// is a value the test uses (a cipher's name, a vector's ID).
template <typename Row, typename Member>
auto rowNameBy(Member Row::*member) {
    return [member](const ::testing::TestParamInfo<Row>& info) {
        return testNameOf(info.param.*member);
    };
}

}  // namespace support
