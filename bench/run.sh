#!/usr/bin/env bash
# Times a whole conversion against the I/O floor measured in the same run.
#
#   bench/run.sh                     999 stations, 2010, annual and monthly, 3 runs each
#   bench/run.sh --years             also ten years of 100 stations against one year of them
#   RUNS=5 bench/run.sh
#
# The dataset comes from ../shared/bench/make_dataset.py (same arguments, same bytes)
# and lives under build/bench-data. Prints, per case: median wall time of gavlo,
# the floor (read every input byte once, write the output's bytes with write(2)),
# their ratio, and gavlo's peak resident memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
gen=${GEN:-$root/../shared/bench/make_dataset.py}
runs=${RUNS:-3}
do_years=0
[[ "${1:-}" == "--years" ]] && do_years=1

cd "$root"
cmake --preset release -DGAVLO_BENCH=ON >/dev/null
cmake --build --preset release --target gavlo io_floor >/dev/null
gavlo=$root/build/gavlo
floor=$root/build/bench/io_floor
data=$root/build/bench-data

make_data() {  # name, generator args...
  local name=$1; shift
  if [[ ! -f $data/$name/done ]]; then
    rm -rf "${data:?}/$name"
    mkdir -p "$data/$name"
    python3 "$gen" "$data/$name" "$@" >/dev/null
    touch "$data/$name/done"
  fi
}

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

# run_case NAME ANSWER FIRST LAST -> prints "seconds ratio rss_kb"
run_case() {
  local name=$1 answer=$2 first=$3 last=$4
  local top=$data/$name/top work=$data/$name/top/mid/work
  local answers
  answers=$(printf '%s\n%s\n%s\n' "$answer" "$first" "$last")
  rm -f "$top"/mid/*.tb0 "$top"/tempg/*.tb0
  (cd "$work" && printf '%s\n' "$answers" | "$gavlo" >/dev/null 2>&1)  # warm the page cache
  local times=() rss=0
  for ((i = 0; i < runs; i++)); do
    local t tfile
    tfile=$(mktemp)
    (cd "$work" && printf '%s\n' "$answers" | /usr/bin/time -f '%e %M' -o "$tfile" "$gavlo" >/dev/null 2>&1)
    t=$(tail -1 "$tfile")
    rm -f "$tfile"
    times+=("${t% *}")
    local m=${t#* }
    ((m > rss)) && rss=$m
  done
  # The floor on the same inputs and output sizes.
  local lists
  lists=$(mktemp -d)
  find "$work" -maxdepth 1 -type f \( -name 'sta_*.csv' -o -name 'sta_list*' -o -name '[0-9][0-9][0-9][0-9].csv' \) >"$lists/in"
  { find "$top/mid" "$top/tempg" -maxdepth 1 -name '*.tb0' -printf '%s\n'
    find "$work" -maxdepth 1 -type f ! -name 'sta_*.csv' ! -name 'sta_list*' ! -name '[0-9][0-9][0-9][0-9].csv' -printf '%s\n'; } >"$lists/sizes"
  mkdir -p "$lists/scratch"
  local floors=()
  for ((i = 0; i < runs; i++)); do
    floors+=("$("$floor" "$lists/in" "$lists/sizes" "$lists/scratch" | cut -d' ' -f1)")
  done
  rm -rf "$lists"
  local tg tf
  tg=$(printf '%s\n' "${times[@]}" | median)
  tf=$(printf '%s\n' "${floors[@]}" | sort -g | head -1)
  printf '%s %s %s %s\n' "$tg" "$tf" "$(awk -v a="$tg" -v b="$tf" 'BEGIN {printf "%.2f", a / b}')" "$rss"
}

report() {  # label, result line
  read -r tg tf ratio rss <<<"$2"
  printf '%-34s gavlo %7.3f s   floor %7.3f s   ratio %6.2f   peak RSS %6.1f MB\n' "$1" "$tg" "$tf" "$ratio" \
    "$(awk -v k="$rss" 'BEGIN {print k / 1024}')"
}

make_data full --stations 999 --first-year 2010 --last-year 2010 --seed 1
report "999 stations, 2010, annual" "$(run_case full a 2010 2010)"
report "999 stations, 2010, monthly" "$(run_case full m 2010 2010)"

if ((do_years)); then
  make_data ten --stations 100 --first-year 2001 --last-year 2010 --seed 1
  one=$(run_case ten a 2010 2010)
  ten=$(run_case ten a 2001 2010)
  report "100 stations, 2010, annual" "$one"
  report "100 stations, 2001-2010, annual" "$ten"
  printf '%-34s %.2f (at most 10.5 for linear cost)\n' "ten years / one year" \
    "$(awk -v a="${ten%% *}" -v b="${one%% *}" 'BEGIN {print a / b}')"
fi
