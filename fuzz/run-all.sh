#!/usr/bin/env bash
# Builds every fuzz target and runs each for SECONDS on its seed corpus,
# JOBS targets at a time (default 4). Any crash, sanitizer report, timeout or
# memory blow-up fails the script, with the end of that target's log.
#   fuzz/run-all.sh 30          (CI)
#   fuzz/run-all.sh 7200        (a long local run)
#   JOBS=2 fuzz/run-all.sh 600
set -euo pipefail
seconds=${1:-30}
jobs=${JOBS:-4}
cd "$(dirname "$0")/.."
root=$PWD
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work=$(mktemp -d /tmp/gavlo-fuzz-run-XXXXXX)
trap 'rm -rf "$work"' EXIT

# One target: its own folder for the inputs it finds, its log, its status.
# A finding's input is kept in build-fuzz/findings/.
run_one() {
  local bin=$1 name rc=0
  name=$(basename "$bin")
  mkdir -p "$work/$name" "$root/build-fuzz/findings"
  (cd "$work/$name" && "$root/$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -max_len=8192 -print_final_stats=1 -artifact_prefix="$root/build-fuzz/findings/$name-" \
     "$work/$name" "$root/fuzz/corpus/${name#fuzz_}" >"$work/$name.log" 2>&1) || rc=$?
  echo $rc >"$work/$name.status"
}

names=()
for bin in build-fuzz/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  names+=("$(basename "$bin")")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "== $(basename "$bin") for ${seconds}s"
  run_one "$bin" &
done
wait

status=0
for name in "${names[@]}"; do
  if [ "$(cat "$work/$name.status" 2>/dev/null || echo 1)" != 0 ]; then
    echo "!! $name found a problem:"
    tail -n 60 "$work/$name.log"
    status=1
  else
    echo "ok $name: $(grep -hE "stat::number_of_executed_units" "$work/$name.log" | awk '{print $2}') executions"
  fi
done
exit $status
