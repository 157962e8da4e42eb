// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/optics.h"
#include "engine/rules.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace ostrevo {

// Marked third stops from f/1.4 to f/64: the nominal values engraved on lenses and shown by
// camera bodies, each about 2^(1/6) times the one before.
// clang-format off
inline constexpr std::array<double, 34> THIRD_STOPS{
    1.4,  1.6,  1.8,  2.0,  2.2,  2.5,  2.8,  3.2,  3.5,  4.0,  4.5,  5.0,
    5.6,  6.3,  7.1,  8.0,  9.0,  10.0, 11.0, 13.0, 14.0, 16.0, 18.0, 20.0,
    22.0, 25.0, 29.0, 32.0, 36.0, 40.0, 45.0, 51.0, 57.0, 64.0};
// clang-format on

// Marked full stops from f/2 to f/32, each about 2^(1/2) times the one before.
inline constexpr std::array<double, 9> FULL_STOPS{2.0, 2.8, 4.0, 5.6, 8.0, 11.0, 16.0, 22.0, 32.0};

// The NA presets as numbers, in the order of NA_PRESETS.
std::array<double, NA_PRESETS.size()> na_preset_values();

// A copy of the inputs in which the swept value is the working f-stop: `fstop` set to it and
// `rail_fstop` cleared, so that no working f-stop overrides it.
OpticsInputs with_working_fstop(const OpticsInputs& inputs, double fstop);

// A copy of the inputs with only `NA` changed.
OpticsInputs with_na(const OpticsInputs& inputs, double na);

// One swept value and the engine's result for it; no result when the computation failed.
struct SweepPoint {
    double value;
    std::optional<OpticsResult> result;
};

std::vector<SweepPoint> sweep_working_fstop(const OpticsInputs& inputs,
                                            std::span<const double> fstops);
std::vector<SweepPoint> sweep_na(const OpticsInputs& inputs, std::span<const double> nas);

// The three diffraction criterion thresholds in µm (one pixel, the circle of confusion, twice
// the circle of confusion) and the one the inputs' criterion picks.
struct CriterionThresholds {
    double pixel_um = 0.0;
    double coc_um = 0.0;
    double twice_coc_um = 0.0;
    double chosen_um = 0.0;
    ThresholdLine chosen_line = ThresholdLine::Coc;
};
CriterionThresholds criterion_thresholds(const OpticsInputs& inputs);
double threshold_um(const CriterionThresholds& thresholds, ThresholdLine line);

struct CurvePoint {
    double x;
    double y;
};

// Camera lens: Airy disk and depth of field over the marked third stops.
struct CameraChartData {
    std::vector<SweepPoint> sweep;   // THIRD_STOPS
    std::vector<CurvePoint> airy_um; // x: marked f-number
    std::vector<CurvePoint> dof_um;  // only positive depths of field
    CriterionThresholds thresholds;
    std::optional<CurvePoint> working;    // (working f-stop, its Airy disk)
    std::optional<CurvePoint> sweet_spot; // (diff_sweet_fstop, chosen threshold)
};

// Microscope objective: depth of field and lateral resolution over the NA presets.
struct ObjectiveChartData {
    std::vector<SweepPoint> sweep;                // the NA presets
    std::vector<CurvePoint> dof_um;               // x: NA; only positive depths of field
    std::vector<CurvePoint> resolution_um;        // res_spec_um, the resolution at the object
    std::vector<std::optional<Verdict>> sampling; // one per preset, in sweep order
    std::optional<double> chosen_na;
    std::optional<double> chosen_dof_um;
    std::optional<double> chosen_resolution_um;
};

// `result` is the engine's result for `inputs`: the markers come from it.
CameraChartData camera_chart_data(const OpticsInputs& inputs, const OpticsResult& result);
ObjectiveChartData objective_chart_data(const OpticsInputs& inputs, const OpticsResult& result);

// The rows of the aperture table: FULL_STOPS for a camera lens, the NA presets for an objective.
std::vector<SweepPoint> aperture_table_sweep(const OpticsInputs& inputs);

} // namespace ostrevo
