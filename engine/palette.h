// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace ostrevo {

// Named colours shared by the verdicts, the presentation, the theme and the drawn splash.
// Colours are compared by these texts.
inline constexpr std::string_view C_BG = "#1A1A1A";
inline constexpr std::string_view C_PANEL = "#232323";
inline constexpr std::string_view C_BORDER = "#333333";
inline constexpr std::string_view C_AMBER = "#D4870A";
inline constexpr std::string_view C_TEXT = "#CCCCCC";
inline constexpr std::string_view C_DIM = "#888888";
inline constexpr std::string_view C_INPUT = "#2A2A2A";
inline constexpr std::string_view C_GREEN = "#4DB65A";
inline constexpr std::string_view C_RED = "#E05555";
inline constexpr std::string_view C_OUTLINE = "#585858";
inline constexpr std::string_view C_STATUS_BG = "#000000";

} // namespace ostrevo
