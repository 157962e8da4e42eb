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

    // Reads the profile through the strict reader and applies it, then settles; the load
    // failure's description, or nothing.
    std::optional<QString> load(const QString& path) {
        const LoadResult<QByteArray> bytes = read_profile_file(path);
        if (!bytes)
            return bytes.error();
        const LoadResult<int> applied = model.load_profile_bytes(*bytes);
        if (!applied)
            return applied.error();
        settle();
        return std::nullopt;
    }

    PendingCalculation pending;
    RigModel model;
};

} // namespace ostrevo
