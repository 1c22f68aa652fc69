#!/usr/bin/env bash
# The indexing benchmark: `pendrel-index` over a manual (REVuruv and the
# fourteen chapter files, the index printed to /dev/null) against `cat` of
# the same chapter files, as whole processes, interleaved. Prints one row:
# the median times, the median of the ratios of the pairs and the goal
# (1.5 or less: indexing costs little more than reading the text).
#
# A row in the form of bench.sh's query cases, with the peak RSS.
#
# usage: bench/index_vs_cat.sh BUILD_DIR [MANUAL [RUNS [NAME]]]
#   defaults: sample/, 101 runs and a row named for the sample; BUILD_DIR holds src/pendrel-index and
#   pendrel-bench-time (a Release build; `make bench` makes one).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: bench/index_vs_cat.sh BUILD_DIR [MANUAL [RUNS]]}" && pwd)
manual=$(cd "${2:-$here/sample}" && pwd)
runs=${3:-101}
name=${4:-pendrel-index sample / cat of its chapters}
index=$build/src/pendrel-index
timer=$build/pendrel-bench-time

docs=$(sed -n 4p "$manual/REVuruv" | tr -d '\r')
chapters=()
for n in 01 02 03 04 05 06 07 08 09 10 11 12 13 14; do chapters+=("$docs/chap$n.doc"); done

# The timer needs status 0: every reference must be found in the manual.
"$index" -C "$manual" >/dev/null 2>&1 || {
  echo "index_vs_cat: pendrel-index does not find every reference in $manual" >&2
  exit 1
}
# pendrel-index writes its summary to standard error; the timer's own
# complaints are shown if it fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
read -r index_s cat_s ratio < <("$timer" "$runs" "$manual" /dev/null -- "$index" -- /dev/null -- \
  "$(command -v cat)" "${chapters[@]}" 2>"$log") || { cat "$log" >&2; exit 1; }
rss=$( (cd "$manual" && /usr/bin/time -f %M "$index" 2>&1 >/dev/null) | tail -1)
verdict=$(awk -v r="$ratio" -v m="$rss" 'BEGIN { print (r <= 1.5 && m <= 2560) ? "met   " : "MISSED" }')
printf '| %-54s | %10.2f ms | %10.2f ms | %6.3f | <= %-4s | %s | %6.2f MiB\n' "$name" \
  "$(awk -v s="$index_s" 'BEGIN { print s * 1000 }')" "$(awk -v s="$cat_s" 'BEGIN { print s * 1000 }')" \
  "$ratio" "1.5" "$verdict" "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')"
[[ $verdict != MISSED ]]
