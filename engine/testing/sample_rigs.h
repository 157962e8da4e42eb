// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/optics.h"

namespace ostrevo::samples {

// The form's default rig: a 10x objective on a DCR-150 used as tube lens, NA 0.25, a 3 mm
// subject on a motorised rail.
OpticsInputs default_objective_rig();

// A 60 mm macro lens at 1:1 on 30 mm of extension (M = 1.5), the default sensor, f/8.
OpticsInputs camera_rig_b();

} // namespace ostrevo::samples
