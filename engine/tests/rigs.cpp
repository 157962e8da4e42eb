#include "rigs.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace ostrevo::test {

OpticsInputs default_objective_rig() {
    OpticsInputs in{std::string(OBJECTIVE)};
    in.M_spec = 10.0;
    in.focal_mm = 60.0;
    in.ext_mm = 0.0;
    in.pupil_mag = 1.0;
    in.NA = 0.25;
    in.tube_f = 200.0;
    in.ri = 1.0;
    in.raynox = "DCR-150";
    in.raynox_role = "As Tube Lens";
    in.mount = "Nikon F";
    in.mount_register = 46.5;
    in.sensor_w = 23.5;
    in.sensor_h = 15.7;
    in.crop = 1.5;
    in.pixel_um = 4.22;
    in.wavelength_nm = 550.0;
    in.coc_factor = 2.0;
    in.diff_criterion = "Standard (CoC)";
    in.res_w = 5568;
    in.res_h = 3712;
    in.stack_mode = "Motorised Rail";
    in.stack_driver = "DOF (auto)";
    in.overlap_pct = 30.0;
    in.object_scale_mm = 3.0;
    return in;
}

OpticsInputs camera_rig_b() {
    OpticsInputs in = default_objective_rig();
    in.lens_type = std::string(CAMERA);
    in.M_spec = 1.0;
    in.focal_mm = 60.0;
    in.ext_mm = 30.0;
    in.fstop = 8.0;
    return in;
}

namespace {

// Half a unit in the last digit of a decimal figure such as "0.0120410" or "2.35e10".
double rounding_tolerance(std::string_view shown) {
    const std::size_t e = shown.find_first_of("eE");
    const std::string_view mantissa = shown.substr(0, e);
    const std::size_t dot = mantissa.find('.');
    const int decimals = dot == std::string_view::npos ? 0 : int(mantissa.size() - dot - 1);
    const int exponent =
        e == std::string_view::npos ? 0 : std::atoi(std::string(shown.substr(e + 1)).c_str());
    return 0.5 * std::pow(10.0, exponent - decimals);
}

} // namespace

::testing::AssertionResult ShownAs(const char* actual_expr, const char* shown_expr,
                                   const std::optional<double>& actual,
                                   const std::optional<std::string_view>& shown) {
    std::ostringstream why;
    why.precision(17);
    if (!actual && !shown)
        return ::testing::AssertionSuccess();
    if (!actual) {
        why << actual_expr << " is absent, expected " << shown_expr;
        return ::testing::AssertionFailure() << why.str();
    }
    if (!shown) {
        why << actual_expr << " is " << *actual << ", expected absent";
        return ::testing::AssertionFailure() << why.str();
    }
    const double expected = std::strtod(std::string(*shown).c_str(), nullptr);
    const double tolerance = rounding_tolerance(*shown);
    if (std::abs(*actual - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    why << actual_expr << " is " << *actual << ", which does not round to " << *shown
        << " (tolerance " << tolerance << ")";
    return ::testing::AssertionFailure() << why.str();
}

} // namespace ostrevo::test
