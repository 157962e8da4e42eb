// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cli/cli.h"

namespace ostrevo {

// compare: each profile ("-" the start-up form, named "start-up") loaded into its own form, and
// the results side by side as CSV or JSON. A profile that fails to load ends the run with
// "Load error: <file>: ..." and nothing on standard output.
CliOutcome compare_outcome(const CliRequest& request);

} // namespace ostrevo
