#!/usr/bin/env bash
# Times a whole conversion against the I/O floor measured in the same run.
#
#   bench/run.sh                     999 stations, 2010, annual and monthly, 5 runs each, and
#                                    100 list + 899 United States stations, 2010, beside them
#   bench/run.sh --years             also ten years of 100 stations against one year of them
#   RUNS=9 bench/run.sh
#
# Needs only the repository: it builds the Release gavlo and the benchmark
# tools in build/ (the release preset), generates the datasets under
# build/bench-data with bench/make_dataset (same arguments, same bytes) and
# prints, per case: gavlo's wall time, the floor (read every input byte once,
# write the output's bytes in files of the output's sizes with write(2)),
# their ratio, and gavlo's peak resident memory.
#
# Both sides are measured alike: page cache warm (one untimed run first),
# every run writing fresh files (the previous run's outputs are removed
# first, untimed: replacing a file makes the kernel finish writing the old
# one back, which times the disk, not the program), best of RUNS for both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-5}
do_years=0
[[ "${1:-}" == "--years" ]] && do_years=1

cd "$root"
cmake --preset release -DGAVLO_BENCH=ON >/dev/null
cmake --build --preset release --target gavlo io_floor timed make_dataset >/dev/null
gavlo=$root/build/gavlo
gen=$root/build/bench/make_dataset
floor=$root/build/bench/io_floor
timed=$root/build/bench/timed
data=$root/build/bench-data

# A dataset is made again when the generator has been rebuilt since.
make_data() {  # name, generator args...
  local name=$1; shift
  if [[ ! $data/$name/done -nt $gen ]]; then
    rm -rf "${data:?}/$name"
    "$gen" "$data/$name" "$@" >/dev/null
    touch "$data/$name/done"
  fi
}

# The working folder's inputs: station lists, daily files, United States years.
is_input=(\( -name 'sta_*.csv' -o -name 'sta_list*' -o -name '[0-9][0-9][0-9][0-9].csv' \))

remove_outputs() {  # top work
  rm -f "$1"/mid/*.tb0 "$1"/tempg/*.tb0
  find "$2" -maxdepth 1 -type f ! "${is_input[@]}" -delete
}

# run_case NAME ANSWER FIRST LAST -> prints "gavlo_seconds floor_seconds ratio rss_kb"
run_case() {
  local name=$1 answer=$2 first=$3 last=$4
  local top=$data/$name/top work=$data/$name/top/mid/work
  local answers="$answer\\n$first\\n$last\\n"
  remove_outputs "$top" "$work"
  "$timed" "$work" "$answers" "$gavlo" >/dev/null  # warm the page cache
  local times=() rss=0
  for ((i = 0; i < runs; i++)); do
    remove_outputs "$top" "$work"
    local t m
    read -r t m < <("$timed" "$work" "$answers" "$gavlo")
    times+=("$t")
    ((m > rss)) && rss=$m
  done
  # The floor on the same inputs (the station list and the years' files the
  # run reads) and output sizes, into fresh files each time.
  local lists
  lists=$(mktemp -d)
  { find "$work" -maxdepth 1 -type f -name 'sta_list*'
    for ((y = first; y <= last; y++)); do
      find "$work" -maxdepth 1 -type f \( -name "sta_*_$y.csv" -o -name "$y.csv" \)
    done; } >"$lists/in"
  { find "$top/mid" "$top/tempg" -maxdepth 1 -name '*.tb0' -printf '%s\n'
    find "$work" -maxdepth 1 -type f ! "${is_input[@]}" -printf '%s\n'; } >"$lists/sizes"
  local floors=()
  for ((i = 0; i < runs; i++)); do
    rm -rf "$lists/scratch"
    mkdir "$lists/scratch"
    floors+=("$("$floor" "$lists/in" "$lists/sizes" "$lists/scratch" | cut -d' ' -f1)")
  done
  rm -rf "$lists"
  local tg tf
  tg=$(printf '%s\n' "${times[@]}" | sort -g | head -1)
  tf=$(printf '%s\n' "${floors[@]}" | sort -g | head -1)
  printf '%s %s %s %s\n' "$tg" "$tf" "$(awk -v a="$tg" -v b="$tf" 'BEGIN {printf "%.2f", a / b}')" "$rss"
}

report() {  # label, result line
  read -r tg tf ratio rss <<<"$2"
  printf '%-34s gavlo %7.3f s   floor %7.3f s   ratio %6.2f   peak RSS %6.1f MB\n' "$1" "$tg" "$tf" "$ratio" \
    "$(awk -v k="$rss" 'BEGIN {print k / 1024}')"
}

make_data full --stations 999 --first-year 2010 --last-year 2010 --seed 1
list=$(run_case full a 2010 2010)
report "999 stations, 2010, annual" "$list"
report "999 stations, 2010, monthly" "$(run_case full m 2010 2010)"

# United States stations come from one combined year file, read twice (the
# count of the first year, then the year's values) and echoed on fort.666 and
# fort.777: the same number of columns as the list year above.
make_data us --stations 100 --us-stations 899 --first-year 2010 --last-year 2010 --seed 1
us=$(run_case us a 2010 2010)
report "100 + 899 US stations, 2010" "$us"
printf '%-34s %.2f (at most 1.5; peak RSS at most 48 MB)\n' "US year / list year" \
  "$(awk -v a="${us%% *}" -v b="${list%% *}" 'BEGIN {print a / b}')"

if ((do_years)); then
  make_data ten --stations 100 --first-year 2001 --last-year 2010 --seed 1
  one=$(run_case ten a 2010 2010)
  ten=$(run_case ten a 2001 2010)
  report "100 stations, 2010, annual" "$one"
  report "100 stations, 2001-2010, annual" "$ten"
  printf '%-34s %.2f (at most 10.5 for linear cost)\n' "ten years / one year" \
    "$(awk -v a="${ten%% *}" -v b="${one%% *}" 'BEGIN {print a / b}')"
fi
