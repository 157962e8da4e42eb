// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigs.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace ostrevo::test {

namespace {

// Half a unit in the last digit of a decimal figure such as "0.0120410" or "2.35e10".
double rounding_tolerance(std::string_view shown) {
    const std::size_t e = shown.find_first_of("eE");
    const std::string_view mantissa = shown.substr(0, e);
    const std::size_t dot = mantissa.find('.');
    const int decimals = dot == std::string_view::npos ? 0 : int(mantissa.size() - dot - 1);
    const int exponent =
        e == std::string_view::npos ? 0 : std::atoi(std::string(shown.substr(e + 1)).c_str());
    return 0.5 * std::pow(10.0, exponent - decimals);
}

} // namespace

::testing::AssertionResult ShownAs(const char* actual_expr, const char* shown_expr,
                                   const std::optional<double>& actual,
                                   const std::optional<std::string_view>& shown) {
    std::ostringstream why;
    why.precision(17);
    if (!actual && !shown)
        return ::testing::AssertionSuccess();
    if (!actual) {
        why << actual_expr << " is absent, expected " << shown_expr;
        return ::testing::AssertionFailure() << why.str();
    }
    if (!shown) {
        why << actual_expr << " is " << *actual << ", expected absent";
        return ::testing::AssertionFailure() << why.str();
    }
    const double expected = std::strtod(std::string(*shown).c_str(), nullptr);
    const double tolerance = rounding_tolerance(*shown);
    if (std::abs(*actual - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    why << actual_expr << " is " << *actual << ", which does not round to " << *shown
        << " (tolerance " << tolerance << ")";
    return ::testing::AssertionFailure() << why.str();
}

} // namespace ostrevo::test
