// SPDX-License-Identifier: GPL-3.0-or-later
// One solve from start to end: the scan of the range, the bisection and the rounded candidates
// evaluated as typed, for the cases the Solve window meets.

#include "model/solver.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ostrevo;

struct Case {
    bool camera;
    const char* field;
    std::string_view label;
    double target;
};

void BM_Solve(benchmark::State& state, Case c) {
    PendingCalculation pending;
    RigModel rig(&pending);
    rig.start();
    if (c.camera) {
        rig.set_current_text(QStringLiteral("Lens Type"), QStringLiteral("Camera Lens"));
        rig.set_text(QStringLiteral("F-stop"), QStringLiteral("8"));
    }
    pending.settle(rig);
    const SolveRequest request{QString::fromUtf8(c.field), result_row_of(c.label), c.target};
    for (auto _ : state)
        benchmark::DoNotOptimize(solve(rig, request));
}

BENCHMARK_CAPTURE(BM_Solve, camera_fstop_for_depth,
                  Case{true, "F-stop", "Depth of Field (\u00B5m)", 500.0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, objective_magnification_for_field,
                  Case{false, "Object Magnification (i.e. 10:1)", "Field of View W (mm)", 1.0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, objective_magnification_for_frames,
                  Case{false, "Object Magnification (i.e. 10:1)", "Frames / Focus Steps", 100.0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, camera_unreachable_depth,
                  Case{true, "F-stop", "Depth of Field (\u00B5m)", 1e7})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, objective_na_typed,
                  Case{false, "Numerical Aperture (NA)", "Objective Resolution (\u00B5m)", 1.0})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
