// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/optics.h"
#include "engine/testing/sample_rigs.h"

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

using samples::camera_rig_b;
using samples::default_objective_rig;

inline constexpr std::optional<std::string_view> ABSENT = std::nullopt;

// Passes when `actual` rounds to the decimal figure `shown` (a tolerance of half a unit in its
// last digit), or when both are absent. Use with EXPECT_PRED_FORMAT2.
::testing::AssertionResult ShownAs(const char* actual_expr, const char* shown_expr,
                                   const std::optional<double>& actual,
                                   const std::optional<std::string_view>& shown);

} // namespace ostrevo::test
