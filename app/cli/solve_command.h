// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cli/cli.h"

namespace ostrevo {

// solve: the value of the field that brings the result nearest the target, as JSON; a target
// out of reach prints "Error: ..." with the nearest value and ends with status 3.
CliOutcome solve_outcome(const CliRequest& request);

} // namespace ostrevo
