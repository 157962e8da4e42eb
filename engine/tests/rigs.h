#pragma once

#include "engine/optics.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string_view>

namespace ostrevo {

// Readable verdicts in assertion messages.
inline void PrintTo(const Verdict& v, std::ostream* os) {
    *os << '"' << v.text << "\" " << v.color;
}

} // namespace ostrevo

namespace ostrevo::test {

// The form's default rig: a 10x objective on a DCR-150 used as tube lens, NA 0.25, a 3 mm
// subject on a motorised rail.
OpticsInputs default_objective_rig();

// A 60 mm macro lens at 1:1 on 30 mm of extension (M = 1.5), the default sensor, f/8.
OpticsInputs camera_rig_b();

inline constexpr std::optional<std::string_view> ABSENT = std::nullopt;

// Passes when `actual` rounds to the decimal figure `shown` (a tolerance of half a unit in its
// last digit), or when both are absent. Use with EXPECT_PRED_FORMAT2.
::testing::AssertionResult ShownAs(const char* actual_expr, const char* shown_expr,
                                   const std::optional<double>& actual,
                                   const std::optional<std::string_view>& shown);

} // namespace ostrevo::test
