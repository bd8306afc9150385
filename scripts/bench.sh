#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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
    klanglupe_bench_saving \
    klanglupe_bench_startup klanglupe_bench_commandline klanglupe_bench_staff \
    klanglupe_bench_ui klanglupe_bench_cuts klanglupe_bench_table >build/release/bench-build.log 2>&1 ||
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
run picture "$bench/klanglupe_bench_picture" "${repeated[@]}" \
    --benchmark_enable_random_interleaving=true
run practice "$bench/klanglupe_bench_practice"
run saving "$bench/klanglupe_bench_saving" "${repeated[@]}" --benchmark_enable_random_interleaving=true
run staff "$bench/klanglupe_bench_staff" "${repeated[@]}" --benchmark_enable_random_interleaving=true
run startup "$bench/klanglupe_bench_startup" "${repeated[@]}"
run commandline "$bench/klanglupe_bench_commandline" --benchmark_repetitions=60 \
    --benchmark_report_aggregates_only=true
# The dictionary's and the practice window's first opens each in a process of its own, as a
# user's first open is: after the tools with a MIDI input that the other benchmarks start and end
# in their process the dictionary's came out slower.
run ui-offscreen "$bench/klanglupe_bench_ui" "--benchmark_filter=-(dictionary|practice)/"
run ui-xcb "$bench/klanglupe_bench_ui" --xcb "--benchmark_filter=-(dictionary|practice)/"
run dictionary-offscreen "$bench/klanglupe_bench_ui" --benchmark_filter=dictionary/
run dictionary-xcb "$bench/klanglupe_bench_ui" --xcb --benchmark_filter=dictionary/
run practice-offscreen "$bench/klanglupe_bench_ui" --benchmark_filter=practice/
run practice-xcb "$bench/klanglupe_bench_ui" --xcb --benchmark_filter=practice/

echo
"$bench/klanglupe_bench_table" "$results"/*.json

# The largest sample jump at each cut of one chord by the next on a real PulseAudio server, with
# the cut fade and cutting at once, in one interleaved run.
echo
echo "sample jumps at a cut (16-bit steps):"
"$bench/klanglupe_bench_cuts" --benchmark_out="$results/cuts.json" --benchmark_out_format=json \
    2>&1 | tee "$results/cuts.txt" | grep retriggerJumps

# A screen reader's queries while chords sound on a real PulseAudio server (the accessibility bus
# is asked from Python, as a screen reader asks): one line of JSON.
echo
echo "screen reader's queries while a chord sounds (ms):"
/usr/bin/python3 bench/screenreader_while_sounding.py build/release/ui/klanglupe 20 |
    tee "$results/screenreader.txt"
