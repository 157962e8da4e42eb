#include "engine/optics.h"

#include <benchmark/benchmark.h>
#include <string>

namespace ostrevo {
namespace {

// The form's default rig: a 10x objective on a DCR-150 tube lens, NA 0.25, 3 mm deep subject.
OpticsInputs default_objective_rig() {
    OpticsInputs in{std::string(OBJECTIVE)};
    in.M_spec = 10.0;
    in.focal_mm = 60.0;
    in.NA = 0.25;
    in.tube_f = 200.0;
    in.raynox = "DCR-150";
    in.raynox_role = "As Tube Lens";
    in.mount_register = 46.5;
    in.res_w = 5568;
    in.res_h = 3712;
    in.object_scale_mm = 3.0;
    return in;
}

// A 60 mm macro lens on 30 mm of extension (M = 1.5) at f/8.
OpticsInputs camera_rig_b() {
    OpticsInputs in = default_objective_rig();
    in.lens_type = std::string(CAMERA);
    in.M_spec = 1.0;
    in.ext_mm = 30.0;
    in.fstop = 8.0;
    return in;
}

void BM_DefaultObjectiveRig(benchmark::State& state) {
    const OpticsInputs in = default_objective_rig();
    for (auto _ : state)
        benchmark::DoNotOptimize(compute_optics(in));
}
BENCHMARK(BM_DefaultObjectiveRig);

void BM_CameraRigB(benchmark::State& state) {
    const OpticsInputs in = camera_rig_b();
    for (auto _ : state)
        benchmark::DoNotOptimize(compute_optics(in));
}
BENCHMARK(BM_CameraRigB);

// f/2 to f/32 in 1,000 steps on the camera rig; reported per call.
void BM_FStopSweep(benchmark::State& state) {
    constexpr int POINTS = 1000;
    OpticsInputs in = camera_rig_b();
    for (auto _ : state) {
        for (int i = 0; i < POINTS; ++i) {
            in.fstop = 2.0 + 30.0 * i / (POINTS - 1);
            benchmark::DoNotOptimize(compute_optics(in));
        }
    }
    state.SetItemsProcessed(state.iterations() * POINTS);
    state.counters["ns_per_call"] =
        benchmark::Counter(double(state.iterations()) * POINTS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FStopSweep);

} // namespace
} // namespace ostrevo

BENCHMARK_MAIN();
