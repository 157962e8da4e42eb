// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace ostrevo::library_keys {

// The profile keys and selector items that library entries fill in or read (form/catalogue.cpp
// declares the fields; the library's tests check every key against it).
inline constexpr std::string_view LENS_TYPE_KEY = "Lens Type";
inline constexpr std::string_view OBJECTIVE_ITEM = "Microscope Objective (Infinity)";
inline constexpr std::string_view MAGNIFICATION_KEY = "Object Magnification (i.e. 10:1)";
inline constexpr std::string_view NA_KEY = "Numerical Aperture (NA)";
inline constexpr std::string_view TUBE_KEY = "Tube Lens Focal Length (mm)";
inline constexpr std::string_view INDEX_KEY = "Refractive Index (n)";
inline constexpr std::string_view RAYNOX_KEY = "Raynox Lens";
inline constexpr std::string_view NO_RAYNOX_ITEM = "None";
inline constexpr std::string_view SENSOR_WIDTH_KEY = "Sensor Width (mm)";
inline constexpr std::string_view SENSOR_HEIGHT_KEY = "Sensor Height (mm)";
inline constexpr std::string_view CROP_KEY = "Crop Factor";
inline constexpr std::string_view PIXEL_KEY = "Pixel Size (\u00B5m)";
inline constexpr std::string_view RES_WIDTH_KEY = "Resolution Width (px)";
inline constexpr std::string_view RES_HEIGHT_KEY = "Resolution Height (px)";
inline constexpr std::string_view WORKING_DISTANCE_KEY = "Working Distance (mm)";

} // namespace ostrevo::library_keys
