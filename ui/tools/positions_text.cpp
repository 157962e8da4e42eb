#include "ui/tools/positions_text.h"

#include "form/number_text.h"
#include "ui/tools/aperture_table.h"

#include <vector>

namespace ostrevo {

namespace {

constexpr std::string_view SEPARATOR = "   |   ";

std::optional<std::string> fixed(const std::optional<double>& v, int decimals) {
    if (!v)
        return std::nullopt;
    return fixed_text(*v, decimals);
}

std::string um_text(double v) {
    return fixed_text(v, 3) + " \u00B5m";
}

} // namespace

std::optional<std::string> position_cell_text(const FocusPosition& row, std::size_t column) {
    switch (column) {
    case 0:
        return std::to_string(row.frame);
    case 1:
        return fixed_text(row.position_um, 3);
    case 2:
        return fixed_text(row.position_um / 1000.0, 6);
    case 3:
        return fixed(row.near_um, 3);
    case 4:
        return fixed(row.far_um, 3);
    case 5:
        return fixed(row.overlap_next_um, 3);
    case 6:
        return fixed(row.overlap_next_pct, 1);
    default:
        return std::nullopt;
    }
}

std::string positions_csv(const FocusPlan& plan, std::string_view eol) {
    std::string text = csv_line({POSITION_COLUMNS.begin(), POSITION_COLUMNS.end()});
    text += eol;
    std::vector<std::string> fields(POSITION_COLUMNS.size());
    for (const FocusPosition& row : plan.rows) {
        for (std::size_t c = 0; c < fields.size(); ++c)
            fields[c] = position_cell_text(row, c).value_or(std::string());
        text += csv_line(fields);
        text += eol;
    }
    return text;
}

std::string plan_headline(const FocusPlan& plan) {
    const std::string dof_part =
        plan.dof_um ? std::string(SEPARATOR) + "DOF " + um_text(*plan.dof_um) : std::string();
    switch (plan.kind) {
    case FocusPlanKind::SingleShot:
        return "Single shot: one frame, no rail moves" + dof_part;
    case FocusPlanKind::NoPlan:
        return "No focus plan \u2014 there is no usable depth of field and no step.";
    case FocusPlanKind::NoFrameCount:
        return "No frame count \u2014 enter the object depth to list the positions (step " +
               um_text(*plan.step_um) + ").";
    case FocusPlanKind::TooManyFrames:
        return std::to_string(*plan.frames) + " frames are too many to list (at most " +
               std::to_string(MAX_LISTED_FRAMES) + ").";
    case FocusPlanKind::Stack:
        break;
    }
    const std::string frames =
        *plan.frames == 1 ? "1 frame" : std::to_string(*plan.frames) + " frames";
    return frames + std::string(SEPARATOR) + "step " + fixed_text(*plan.step_um, 2) + " \u00B5m" +
           dof_part;
}

std::string rounding_summary(const FocusPlan& plan) {
    if (!plan.rail_resolution_um || !plan.max_rounding_error_um)
        return {};
    std::string text = "Rail step " + um_text(*plan.rail_resolution_um) + std::string(SEPARATOR) +
                       "largest rounding error " + um_text(*plan.max_rounding_error_um);
    if (plan.worst_overlap_um)
        text += std::string(SEPARATOR) + "worst overlap after rounding " +
                um_text(*plan.worst_overlap_um) + " (" + fixed_text(*plan.worst_overlap_pct, 1) +
                "%), frames " + std::to_string(*plan.worst_overlap_frame) + "\u2013" +
                std::to_string(*plan.worst_overlap_frame + 1);
    return text;
}

std::string plan_warning(const FocusPlan& plan) {
    if (!plan.rounding_opens_gap) {
        if (plan.worst_overlap_um && *plan.worst_overlap_um < 0.0)
            return std::string(NOTE_STEP_EXCEEDS_DOF);
        return {};
    }
    return "Rounding to the rail step opens a gap of " + um_text(-*plan.worst_overlap_um) +
           " between frames " + std::to_string(*plan.worst_overlap_frame) + " and " +
           std::to_string(*plan.worst_overlap_frame + 1) +
           " \u2014 use a finer rail step or more overlap.";
}

} // namespace ostrevo
