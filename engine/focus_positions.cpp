#include "engine/focus_positions.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace ostrevo {

namespace {

std::optional<double> usable(const std::optional<double>& v) {
    if (v && std::isfinite(*v) && *v > 0.0)
        return v;
    return std::nullopt;
}

// Nearest multiple of the rail step; a tie goes away from frame 1.
double round_to_rail(double position_um, const std::optional<double>& rail_um) {
    if (!rail_um)
        return position_um;
    return std::round(position_um / *rail_um) * *rail_um;
}

// The lead-in is never shorter than asked: it rounds up to a whole number of rail steps.
double lead_in_position(double lead_in_um, const std::optional<double>& rail_um) {
    if (!rail_um)
        return -lead_in_um;
    return -std::ceil(lead_in_um / *rail_um) * *rail_um;
}

void set_zone(FocusPosition& row, const std::optional<double>& dof_um) {
    if (!dof_um)
        return;
    row.near_um = row.position_um - *dof_um / 2.0;
    row.far_um = row.position_um + *dof_um / 2.0;
}

// Overlaps between consecutive frames and the worst of them.
void set_overlaps(FocusPlan& plan) {
    if (!plan.dof_um)
        return;
    const double dof = *plan.dof_um;
    for (std::size_t i = 0; i + 1 < plan.rows.size(); ++i) {
        FocusPosition& row = plan.rows[i];
        const FocusPosition& next = plan.rows[i + 1];
        if (row.frame == 0)
            continue;
        // Unrounded frames are exactly one step apart; rounded ones as the rail places them.
        const double spacing =
            plan.rail_resolution_um ? next.position_um - row.position_um : *plan.step_um;
        row.overlap_next_um = dof - spacing;
        row.overlap_next_pct = *row.overlap_next_um / dof * 100.0;
        if (!plan.worst_overlap_um || *row.overlap_next_um < *plan.worst_overlap_um) {
            plan.worst_overlap_um = row.overlap_next_um;
            plan.worst_overlap_pct = row.overlap_next_pct;
            plan.worst_overlap_frame = row.frame;
        }
    }
    const bool exact_gap = dof - *plan.step_um < 0.0;
    plan.rounding_opens_gap = plan.rail_resolution_um && plan.worst_overlap_um &&
                              *plan.worst_overlap_um < 0.0 && !exact_gap;
}

void list_frames(FocusPlan& plan, const FocusSettings& settings) {
    const std::optional<double> rail = usable(settings.rail_resolution_um);
    plan.rail_resolution_um = rail;
    if (const auto lead_in = usable(settings.lead_in_um)) {
        FocusPosition row;
        row.frame = 0;
        row.exact_um = -*lead_in;
        row.position_um = lead_in_position(*lead_in, rail);
        plan.rows.push_back(row);
    }
    double max_error = 0.0;
    for (std::int64_t frame = 1; frame <= *plan.frames; ++frame) {
        FocusPosition row;
        row.frame = frame;
        row.exact_um = static_cast<double>(frame - 1) * *plan.step_um;
        row.position_um = round_to_rail(row.exact_um, rail);
        max_error = std::max(max_error, std::abs(row.position_um - row.exact_um));
        set_zone(row, plan.dof_um);
        plan.rows.push_back(row);
    }
    if (rail)
        plan.max_rounding_error_um = max_error;
    set_overlaps(plan);
}

} // namespace

FocusPlan focus_positions(const OpticsData& result, const FocusSettings& settings) {
    FocusPlan plan;
    plan.frames = result.frames;
    plan.step_um = usable(result.step_um);
    if (const auto dof_mm = usable(result.dof_mm))
        plan.dof_um = *dof_mm * 1000.0;

    if (std::string_view(result.stack_mode).starts_with("Single")) {
        plan.kind = FocusPlanKind::SingleShot;
        FocusPosition row;
        row.frame = 1;
        set_zone(row, plan.dof_um);
        plan.rows.push_back(row);
        return plan;
    }
    if (!plan.step_um) {
        plan.kind = FocusPlanKind::NoPlan;
        return plan;
    }
    if (!plan.frames || *plan.frames <= 0) {
        plan.kind = FocusPlanKind::NoFrameCount;
        return plan;
    }
    if (*plan.frames > MAX_LISTED_FRAMES) {
        plan.kind = FocusPlanKind::TooManyFrames;
        return plan;
    }
    plan.kind = FocusPlanKind::Stack;
    list_frames(plan, settings);
    return plan;
}

} // namespace ostrevo
