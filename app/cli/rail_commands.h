// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cli/cli.h"
#include "app/cli/command_line.h"
#include "engine/focus_positions.h"
#include "engine/optics.h"
#include "engine/session_budget.h"

namespace ostrevo {

// The rail settings a positions or session request asks for: the placement, the rail step (given
// in µm or as steps per mm) and the lead-in.
FocusSettings focus_settings_of(const CliRequest& request);

// `ostrevo-cli positions`: the plan's positions in the request's format, with the platform's line
// endings. A plan with more frames than are listed prints "Error: ..." naming the count and the
// limit and ends with EXIT_COMPUTATION_FAILED; so does any format but csv on a plan without
// positions (csv then prints its header row, as it always has).
CliOutcome positions_command(const OpticsInputs& inputs, const OpticsResult& result,
                             const CliRequest& request);

// `ostrevo-cli session`: the session budget of the plan as JSON. A plan without a frame count,
// or --file-format on a form without a sensor resolution and without --frame-mb, prints
// "Error: ..." and ends with EXIT_COMPUTATION_FAILED.
CliOutcome session_command(const OpticsInputs& inputs, const OpticsResult& result,
                           const CliRequest& request);

// positions_command or session_command, as request.rail_report says.
CliOutcome rail_command(const OpticsInputs& inputs, const OpticsResult& result,
                        const CliRequest& request);

// The same for the inputs alone: computes the result first; a failed computation prints
// "Error: <description>" and ends with EXIT_COMPUTATION_FAILED.
CliOutcome rail_command(const OpticsInputs& inputs, const CliRequest& request);

} // namespace ostrevo
