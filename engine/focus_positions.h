#pragma once

#include "engine/optics.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrevo {

// Settings of the rail, kept by the focus-positions window only.
struct FocusSettings {
    // Positions are rounded to the nearest multiple of this step when it is positive.
    std::optional<double> rail_resolution_um;
    // When positive, an approach move to this distance before frame 1, listed as frame 0.
    std::optional<double> lead_in_um;
};

// More frames than this are not listed one by one.
inline constexpr std::int64_t MAX_LISTED_FRAMES = 100000;

enum class FocusPlanKind {
    Stack,         // one row per frame, and the lead-in row when set
    SingleShot,    // one row, frame 1
    NoPlan,        // no step: neither a usable depth of field nor a typed step
    NoFrameCount,  // a step but no frame count (no object depth)
    TooManyFrames, // more than MAX_LISTED_FRAMES
};

// Positions run from frame 1 in the direction of travel of the stack; the lead-in row sits at a
// negative position, so the rail reaches frame 1 moving the same way as through the stack and
// any backlash is taken up before the first exposure. The sharp zone of a frame reaches half the
// depth of field to either side: the near limit below the position, the far limit above it.
struct FocusPosition {
    std::int64_t frame = 0;   // 0 is the lead-in move
    double position_um = 0.0; // after rounding to the rail resolution
    double exact_um = 0.0;    // before rounding
    std::optional<double> near_um;
    std::optional<double> far_um;
    // The far limit of this frame minus the near limit of the next; negative is a gap.
    std::optional<double> overlap_next_um;
    std::optional<double> overlap_next_pct; // the same as a share of the depth of field
};

struct FocusPlan {
    FocusPlanKind kind = FocusPlanKind::NoPlan;
    std::vector<FocusPosition> rows;
    std::optional<std::int64_t> frames;
    std::optional<double> step_um;
    std::optional<double> dof_um; // usable depth of field only
    // Set when positions were rounded: the rail step and the largest |rounded - exact|.
    std::optional<double> rail_resolution_um;
    std::optional<double> max_rounding_error_um;
    // The smallest overlap between consecutive frames after rounding, and the frame it follows.
    std::optional<double> worst_overlap_um;
    std::optional<double> worst_overlap_pct;
    std::optional<std::int64_t> worst_overlap_frame;
    // Rounding turned an overlap (or touching zones) into a gap.
    bool rounding_opens_gap = false;
};

// The rail positions of the plan in `result` (step_um, frames, dof_mm, stack_mode).
FocusPlan focus_positions(const OpticsData& result, const FocusSettings& settings);

} // namespace ostrevo
