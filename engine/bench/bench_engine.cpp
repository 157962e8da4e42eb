#include "engine/optics.h"
#include "engine/testing/sample_rigs.h"

#include <benchmark/benchmark.h>
#include <string>

namespace ostrevo {
namespace {

void BM_DefaultObjectiveRig(benchmark::State& state) {
    const OpticsInputs in = samples::default_objective_rig();
    for (auto _ : state)
        benchmark::DoNotOptimize(compute_optics(in));
}
BENCHMARK(BM_DefaultObjectiveRig);

void BM_CameraRigB(benchmark::State& state) {
    const OpticsInputs in = samples::camera_rig_b();
    for (auto _ : state)
        benchmark::DoNotOptimize(compute_optics(in));
}
BENCHMARK(BM_CameraRigB);

// f/2 to f/32 in 1,000 steps on the camera rig; reported per call.
void BM_FStopSweep(benchmark::State& state) {
    constexpr int POINTS = 1000;
    OpticsInputs in = samples::camera_rig_b();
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
