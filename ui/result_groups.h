#pragma once

#include <array>
#include <span>
#include <string_view>

namespace ostrevo {

struct ResultGroup {
    std::string_view title;
    std::span<const std::string_view> labels;
};

// Result labels are UTF-8: U+00D7 MULTIPLICATION SIGN, U+00B5 MICRO SIGN, U+00D8 (Airy disk Ø).
inline constexpr std::array<std::string_view, 6> MAGNIFICATION_RESULTS{
    "Physical Magnification",       "Equivalent Mag (\u00D7 crop)",
    "Extension-based Mag (camera)", "Tube/Projection Focal Used (mm)",
    "Raynox Req. Mount Ext (mm)",   "Raynox Ext Delta (mm)"};

inline constexpr std::array<std::string_view, 7> FIELD_RESULTS{
    "Field of View W (mm)",      "Field of View H (mm)", "Field of View W (\u00B5m)",
    "Field of View H (\u00B5m)", "Sensor Diagonal (mm)", "Object Pixel Size (\u00B5m)",
    "Pixel Coverage (px)"};

inline constexpr std::array<std::string_view, 7> DEPTH_RESULTS{
    "Depth of Field (mm)",       "Depth of Field (\u00B5m)", "Focus Step Size (mm)",
    "Focus Step Size (\u00B5m)", "Frames / Focus Steps",     "Effective Overlap (%)",
    "Total Focus Travel (mm)"};

inline constexpr std::array<std::string_view, 8> DIFFRACTION_RESULTS{
    "Effective f-number",
    "Light Loss (stops)",
    "Airy Disk \u00D8 (\u00B5m)",
    "Diffraction",
    "Diffraction Sweet Spot (f/)",
    "Objective Resolution (\u00B5m)",
    "Resolution at Sensor (\u00B5m)",
    "Sampling"};

inline constexpr std::array<ResultGroup, 4> RESULT_GROUPS{{
    {"Magnification", MAGNIFICATION_RESULTS},
    {"Field of View & Sampling", FIELD_RESULTS},
    {"Depth of Field & Stacking", DEPTH_RESULTS},
    {"Diffraction & Exposure", DIFFRACTION_RESULTS},
}};

} // namespace ostrevo
