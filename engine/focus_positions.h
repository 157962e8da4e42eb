// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/optics.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ostrevo {

// Where the frames sit on the subject, whose faces are at 0 and at its depth.
enum class Placement {
    // The frames are shifted by (depth - (frames - 1) x step) / 2, so the sharp zones reach
    // equally far beyond both faces.
    Centred,
    // Frame 1 at 0: the far face can fall short of the last sharp zone.
    Front,
};

// Settings of the rail, kept by the focus-positions window only.
struct FocusSettings {
    // The length of one motor step. Positions are rounded to the nearest multiple of it and
    // also counted in motor steps when it is positive.
    std::optional<double> rail_resolution_um;
    // When positive, an approach move to this distance before frame 1, listed as frame 0.
    std::optional<double> lead_in_um;
    Placement placement = Placement::Centred;
};

// The rail resolution given the other way, as motor steps per millimetre.
double rail_resolution_from_steps_per_mm(double steps_per_mm);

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
    // The position in whole motor steps, when the rail resolution is set.
    std::optional<std::int64_t> motor_steps;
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

    Placement placement = Placement::Centred;
    // The approach distance before frame 1 (rounded up to whole rail steps) of a stack, listed
    // or not; absent without a lead-in and for a single shot.
    std::optional<double> lead_in_um;
    // The subject's depth, when known; its faces are at 0 and at this depth.
    std::optional<double> depth_um;
    // The shift of frame 1 from 0 before rounding: zero for Front, and without a depth.
    double offset_um = 0.0;
    // The near limit of the first frame and the far limit of the last, after rounding; set when
    // there is a depth of field and a row to judge.
    std::optional<double> coverage_near_um;
    std::optional<double> coverage_far_um;
    // How much of the subject lies outside the sharp zones at its front (below 0) and at its
    // back (up to the depth); zero when covered, set only with a depth and a coverage.
    std::optional<double> uncovered_front_um;
    std::optional<double> uncovered_back_um;

    // With a rail resolution: one step of the plan in whole motor steps, as a controller that
    // moves a fixed count per frame takes it, and the error that count builds up over the
    // frames - 1 moves of the stack (|count x resolution - step| x moves).
    std::optional<std::int64_t> step_motor_steps;
    std::optional<double> accumulated_error_um;

    // The plan's frames leave part of the subject outside every sharp zone.
    bool leaves_subject_uncovered() const;
    // A step shorter than half a motor step: a fixed-count controller would not move at all.
    bool step_rounds_to_zero() const;
    // The accumulated error exceeds a tenth of the depth of field.
    bool accumulated_error_too_large() const;
    // The rows that are frames (without the lead-in row).
    std::size_t first_frame_row() const;
};

// The rail positions of the plan in `result` (step_um, frames, dof_mm, object_scale_mm,
// stack_mode). A single shot of a subject with a depth sits at half the depth when centred.
FocusPlan focus_positions(const OpticsData& result, const FocusSettings& settings);

} // namespace ostrevo
