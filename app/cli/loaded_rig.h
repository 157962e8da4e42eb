// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/profile.h"
#include "model/rig_model.h"

#include <QString>
#include <optional>

namespace ostrevo {

// A started form whose scheduled calculation runs when asked to settle, as the window's pause
// would run it.
struct LoadedRig {
    LoadedRig() {
        model.set_observer(&pending);
        model.start();
    }
    LoadedRig(const LoadedRig&) = delete;
    LoadedRig& operator=(const LoadedRig&) = delete;
    void settle() { pending.settle(model); }

    // Applies the profile read_profile_file gave, then settles; the load failure's description,
    // or nothing.
    std::optional<QString> load(const LoadResult<QByteArray>& bytes) {
        if (!bytes)
            return bytes.error();
        const auto applied = model.load_profile_bytes(*bytes);
        if (!applied)
            return applied.error();
        settle();
        return std::nullopt;
    }

    PendingCalculation pending;
    RigModel model;
};

} // namespace ostrevo
