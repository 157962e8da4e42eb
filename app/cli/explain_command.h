// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cli/cli.h"
#include "model/rig_model.h"

namespace ostrevo {

// explain: every result (or the one --result names) with its formula, the formula with the rig's
// numbers and its notes, then the conventions; as text or JSON. A failing rig prints
// {"error": ...} and ends with status 3; an unknown result label is a usage error.
CliOutcome explain_outcome(const RigModel& model, const CliRequest& request);

} // namespace ostrevo
