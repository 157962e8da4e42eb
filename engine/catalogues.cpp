#include "engine/catalogues.h"

#include <algorithm>

namespace ostrevo {

std::optional<double> raynox_focal(std::string_view model) {
    const auto* it = std::find_if(RAYNOX_FOCALS.begin(), RAYNOX_FOCALS.end(),
                                  [model](const RaynoxEntry& e) { return e.model == model; });
    if (it == RAYNOX_FOCALS.end())
        return std::nullopt;
    return it->value;
}

std::optional<double> mount_register(std::string_view mount) {
    const auto* it = std::find_if(MOUNT_REGISTERS.begin(), MOUNT_REGISTERS.end(),
                                  [mount](const MountEntry& e) { return e.mount == mount; });
    if (it == MOUNT_REGISTERS.end())
        return std::nullopt;
    return it->register_mm; // "Custom" is listed but holds no register
}

} // namespace ostrevo
