#!/usr/bin/env bash
# Builds the release preset (installing what is missing) and runs every benchmark, then prints one
# table of the figures against their goals. The reports stay in build/release/bench/results/.
# The start-up, idle and X11 figures run under a private X server (Xvfb with openbox) of their own.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test
bench=build/release/bench
results="$bench/results"

echo "building the release preset ..."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target \
    klanglupe_bench_chord klanglupe_bench_midi klanglupe_bench_picture klanglupe_bench_practice \
    klanglupe_bench_startup \
    klanglupe_bench_ui klanglupe_bench_table >build/release/bench-build.log 2>&1 ||
    { cat build/release/bench-build.log; exit 1; }
rm -rf "$results"
mkdir -p "$results"

# Each benchmark's own report goes to results/<name>.txt; only the table is printed.
run() {
    local name=$1
    shift
    echo "running $name ..."
    "$@" --benchmark_out="$results/$name.json" --benchmark_out_format=json \
        >"$results/$name.txt" 2>&1 || { cat "$results/$name.txt"; exit 1; }
}

repeated=(--benchmark_repetitions=20 --benchmark_report_aggregates_only=true)
run chord "$bench/klanglupe_bench_chord" "${repeated[@]}"
run midi "$bench/klanglupe_bench_midi" "${repeated[@]}" --benchmark_enable_random_interleaving=true
run picture "$bench/klanglupe_bench_picture" "${repeated[@]}"
run practice "$bench/klanglupe_bench_practice"
run startup "$bench/klanglupe_bench_startup" "${repeated[@]}"
run ui-offscreen "$bench/klanglupe_bench_ui"
run ui-xcb "$bench/klanglupe_bench_ui" --xcb

echo
"$bench/klanglupe_bench_table" "$results"/*.json
