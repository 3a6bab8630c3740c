#!/usr/bin/env bash
# Instructions per iteration of each micro-benchmark, counted by callgrind
# (exact, unlike times on a shared machine): a run of 2N iterations less a
# run of N, divided by N, so that start-up and set-up cancel out.
#
#   bench/icount.sh [BENCH_MICRO] [N]      default build/bench/bench_micro, N 2000
#
# Needs valgrind, and bench_micro built: with Google Benchmark installed,
# cmake --preset release -DGAVLO_BENCH=ON, then
# cmake --build --preset release --target bench_micro.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build/bench/bench_micro}
n=${2:-2000}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

total() {  # filter iterations -> instructions of the whole run
  valgrind --tool=callgrind --callgrind-out-file="$tmp/out" "$bench" --benchmark_filter="^$1(/|\$)" \
    --iterations="$2" >/dev/null 2>&1
  callgrind_annotate "$tmp/out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}'
}

for name in $("$bench" --benchmark_list_tests | sed 's|/.*||' | sort -u); do
  a=$(total "$name" "$n")
  b=$(total "$name" $((2 * n)))
  printf '%-22s %8.0f instructions\n' "$name" "$(awk -v a="$a" -v b="$b" -v n="$n" 'BEGIN {print (b - a) / n}')"
done
