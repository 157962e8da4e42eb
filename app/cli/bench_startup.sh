#!/usr/bin/env bash
# Start-up cost of one `ostrevo-cli state` run against a bare offscreen Qt application.
# Usage: app/cli/bench_startup.sh [BUILD_DIR] [RUNS]
# BUILD_DIR (default build-cli-rel) must be a Release build with OSTREVO_BUILD_BENCHMARKS=ON, e.g.
#   cmake -S . -B build-cli-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTREVO_BUILD_BENCHMARKS=ON
#   cmake --build build-cli-rel --target ostrevo-cli bare_qt_app
# Prints the median wall time of each over RUNS runs (default 30) and their ratio. Uses hyperfine
# when it is installed, otherwise a loop timed with date.
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${1:-build-cli-rel}
runs=${2:-30}
cli="$build_dir/bin/ostrevo-cli"
bare="$build_dir/bin/bare_qt_app"
for program in "$cli" "$bare"; do
    [ -x "$program" ] || { echo "missing $program: build ostrevo-cli and bare_qt_app first" >&2; exit 1; }
done
export QT_QPA_PLATFORM=offscreen

# Median wall time of a command in milliseconds, after three warm-up runs.
median_ms() {
    local times=() i start end
    for i in 1 2 3; do "$@" >/dev/null 2>&1; done
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n |
        awk '{ t[NR] = $1 } END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2;
                                  printf "%.1f\n", m / 1000 }'
}

if command -v hyperfine >/dev/null; then
    csv=$(mktemp)
    trap 'rm -f "$csv"' EXIT
    hyperfine -N --warmup 3 --runs "$runs" --export-csv "$csv" \
        -n bare_qt_app "$bare" -n "ostrevo-cli state" "$cli state"
    echo
    # Columns: command,mean,stddev,median,user,system,min,max (seconds).
    bare_ms=$(awk -F, 'NR == 2 { printf "%.1f", $4 * 1000 }' "$csv")
    cli_ms=$(awk -F, 'NR == 3 { printf "%.1f", $4 * 1000 }' "$csv")
else
    bare_ms=$(median_ms "$bare")
    cli_ms=$(median_ms "$cli" state)
fi
echo "bare offscreen QApplication: median ${bare_ms} ms"
echo "ostrevo-cli state:           median ${cli_ms} ms"
awk -v c="$cli_ms" -v b="$bare_ms" 'BEGIN { printf "ratio: %.2fx\n", c / b }'
