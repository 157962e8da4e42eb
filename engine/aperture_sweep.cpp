// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/aperture_sweep.h"

#include <charconv>
#include <string_view>

namespace ostrevo {

namespace {

double parse_preset(std::string_view text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

template <typename Modify>
std::vector<SweepPoint> sweep(const OpticsInputs& inputs, std::span<const double> values,
                              Modify modify) {
    // The sweeps change numbers only, so the selector texts are classified once.
    const ResolvedSelectors selectors = resolve_selectors(inputs);
    std::vector<SweepPoint> points;
    points.reserve(values.size());
    for (const double value : values) {
        SweepPoint point{value, std::nullopt};
        try {
            point.result = compute_optics(modify(inputs, value), selectors);
        } catch (const OpticsError&) {
            // A value the engine cannot compute leaves a gap in the curves and the table.
        }
        points.push_back(std::move(point));
    }
    return points;
}

} // namespace

std::array<double, NA_PRESETS.size()> na_preset_values() {
    std::array<double, NA_PRESETS.size()> values{};
    for (std::size_t i = 0; i < NA_PRESETS.size(); ++i)
        values[i] = parse_preset(NA_PRESETS[i]);
    return values;
}

OpticsInputs with_working_fstop(const OpticsInputs& inputs, double fstop) {
    OpticsInputs swept = inputs;
    swept.fstop = fstop;
    swept.rail_fstop.reset();
    return swept;
}

OpticsInputs with_na(const OpticsInputs& inputs, double na) {
    OpticsInputs swept = inputs;
    swept.NA = na;
    return swept;
}

std::vector<SweepPoint> sweep_working_fstop(const OpticsInputs& inputs,
                                            std::span<const double> fstops) {
    return sweep(inputs, fstops, with_working_fstop);
}

std::vector<SweepPoint> sweep_na(const OpticsInputs& inputs, std::span<const double> nas) {
    return sweep(inputs, nas, with_na);
}

CriterionThresholds criterion_thresholds(const OpticsInputs& inputs) {
    CriterionThresholds t;
    t.pixel_um = inputs.pixel_um;
    t.coc_um = coc_um(inputs.coc_factor, inputs.pixel_um);
    t.twice_coc_um = threshold_um(ThresholdLine::TwiceCoc, t.pixel_um, t.coc_um);
    t.chosen_line = criterion_threshold(inputs.diff_criterion);
    t.chosen_um = threshold_um(t, t.chosen_line);
    return t;
}

double threshold_um(const CriterionThresholds& thresholds, ThresholdLine line) {
    return threshold_um(line, thresholds.pixel_um, thresholds.coc_um);
}

CameraChartData camera_chart_data(const OpticsInputs& inputs, const OpticsResult& result) {
    CameraChartData chart;
    chart.sweep = sweep_working_fstop(inputs, THIRD_STOPS);
    for (const SweepPoint& point : chart.sweep) {
        if (!point.result)
            continue;
        const OpticsData& r = point.result->data;
        if (r.airy_um)
            chart.airy_um.push_back({point.value, *r.airy_um});
        if (const auto dof = usable_dof_um(r.dof_mm))
            chart.dof_um.push_back({point.value, *dof});
    }
    chart.thresholds = criterion_thresholds(inputs);
    const std::optional<double> working = working_fstop(inputs);
    if (working && result.data.airy_um)
        chart.working = CurvePoint{*working, *result.data.airy_um};
    if (result.data.diff_sweet_fstop)
        chart.sweet_spot = CurvePoint{*result.data.diff_sweet_fstop, chart.thresholds.chosen_um};
    return chart;
}

ObjectiveChartData objective_chart_data(const OpticsInputs& inputs, const OpticsResult& result) {
    ObjectiveChartData chart;
    const auto presets = na_preset_values();
    chart.sweep = sweep_na(inputs, presets);
    for (const SweepPoint& point : chart.sweep) {
        if (!point.result) {
            chart.sampling.emplace_back();
            continue;
        }
        const OpticsData& r = point.result->data;
        if (const auto dof = usable_dof_um(r.dof_mm))
            chart.dof_um.push_back({point.value, *dof});
        if (positive(r.res_spec_um))
            chart.resolution_um.push_back({point.value, *r.res_spec_um});
        chart.sampling.push_back(r.sampling_verdict);
    }
    if (positive(inputs.NA)) {
        chart.chosen_na = inputs.NA;
        chart.chosen_dof_um = usable_dof_um(result.data.dof_mm);
        if (positive(result.data.res_spec_um))
            chart.chosen_resolution_um = result.data.res_spec_um;
    }
    return chart;
}

std::vector<SweepPoint> aperture_table_sweep(const OpticsInputs& inputs) {
    if (camera_model(inputs))
        return sweep_working_fstop(inputs, FULL_STOPS);
    const auto presets = na_preset_values();
    return sweep_na(inputs, presets);
}

} // namespace ostrevo
