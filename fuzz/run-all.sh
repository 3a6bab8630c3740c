#!/usr/bin/env bash
# Builds every fuzz target and runs each for SECONDS on its seed corpus.
# Any crash, sanitizer report, timeout or memory blow-up fails the script.
#   fuzz/run-all.sh 30          (CI)
#   fuzz/run-all.sh 7200        (a long local run)
set -euo pipefail
seconds=${1:-30}
cd "$(dirname "$0")/.."
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work=$(mktemp -d /tmp/gavlo-fuzz-run-XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
for bin in build-fuzz/fuzz/fuzz_*; do
  name=$(basename "$bin")
  seeds=fuzz/corpus/${name#fuzz_}
  mkdir -p "$work/$name"
  echo "== $name for ${seconds}s"
  if ! (cd "$work/$name" && "$OLDPWD/$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=8192 -print_final_stats=1 "$work/$name" "$OLDPWD/$seeds" 2>"$work/$name.log"); then
    echo "!! $name found a problem:"
    tail -n 60 "$work/$name.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/$name.log" || true
  fi
done
exit $status
