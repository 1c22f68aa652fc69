#!/usr/bin/env bash
# The whole-process benchmark: what a user pays, each session timed as a whole
# process against cat reading the bytes the session needs. Runs on a data set
# sized like the real manual (bench/bench_data.h) and prints one row per
# session: median times of interleaved runs, the median ratio reader / cat,
# the goal, the system calls (strace -c) and the peak RSS (/usr/bin/time).
#
# The query cases follow: --show and --search against sed and grep over data
# sets of 1, 10 and 100 times that size (compare below; a new case is one
# line there).
#
# usage: bench/bench.sh BUILD_DIR   (a Release build; `make bench` makes one)
#   BENCH_SIZES="1 10" limits the query cases to those sizes.
set -euo pipefail

build=$(cd "${1:?usage: bench/bench.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
reader=$build/src/pendrel
timer=$build/pendrel-bench-time
queries=$build/pendrel-bench-queries
data=$(mktemp -d "${TMPDIR:-/tmp}/pendrel-bench-XXXXXX")
trap 'rm -rf "$data"' EXIT

"$build/pendrel-bench-data" "$data"
cd "$data"

startup_files=(REVuruv index.doc screen.doc paged.doc main.mnu)
chapter_1000=()
for ((i = 0; i < 1000; i++)); do chapter_1000+=(docs/chap14.doc); done
cat_bin=$(command -v cat)

# peak_rss INPUT: the reader's peak resident set in KiB.
peak_rss() {
  /usr/bin/time -f %M -o rss.txt "$reader" <"$1" >/dev/null
  cat rss.txt
}

# syscalls INPUT: "total (writes, reads, opens)" as strace -c counts them.
syscalls() {
  if ! command -v strace >/dev/null; then
    echo "-"
    return
  fi
  strace -c -o strace.txt "$reader" <"$1" >/dev/null
  awk '$NF == "write" || $NF == "writev" { w += $4 } $NF == "read" { r = $4 } $NF == "openat" || $NF == "open" { o += $4 }
       $NF == "total" { t = $4 }
       END { printf "%d (%d writes, %d reads, %d opens)", t, w, r, o }' strace.txt
}

# row NAME RUNS GOAL INPUT -- CAT ARGS...: one line of the table.
met_all=yes
row() {
  local name=$1 runs=$2 goal=$3 input=$4
  shift 5
  read -r reader_s cat_s ratio < <("$timer" "$runs" "$data" "$input" -- "$reader" -- /dev/null -- "$@")
  local rss calls verdict
  rss=$(peak_rss "$input")
  calls=$(syscalls "$input")
  verdict=$(awk -v r="$ratio" -v g="$goal" -v m="$rss" \
    'BEGIN { print ((g == "-" || r <= g + 0) && m <= 2048) ? "met   " : "MISSED" }')
  [[ $verdict != MISSED ]] || met_all=no
  printf '| %-34s | %9.2f ms | %9.2f ms | %6.3f | <= %-4s | %s | %6.2f MiB | %s\n' "$name" \
    "$(awk -v s="$reader_s" 'BEGIN { print s * 1000 }')" "$(awk -v s="$cat_s" 'BEGIN { print s * 1000 }')" \
    "$ratio" "$goal" "$verdict" "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" "$calls"
}

echo "pendrel $(git -C "$source_dir" describe --always --dirty 2>/dev/null || echo '?'), $(nproc) CPUs," \
  "load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| session                            |    reader    |      cat     | ratio  | goal   | verdict | peak RSS   | syscalls"
row "start-up: both notices, leave" 101 1.0 startup.in -- "$cat_bin" "${startup_files[@]}"
row "the foreword (30,000 lines) paged" 31 1.25 foreword.in -- "$cat_bin" "${startup_files[@]}" docs/foreward.doc
row "1,000 passages of chapter 14" 11 0.25 lookups-1000.in -- "$cat_bin" "${chapter_1000[@]}"
row "300,000-line document paged" 5 - postscripts.in -- "$cat_bin" "${startup_files[@]}" docs/postscrpt.doc

# Lookups cost the same each: 10,000 take ten times what 1,000 take.
read -r ten_s one_s scale < <("$timer" 5 "$data" lookups-10000.in -- "$reader" -- lookups-1000.in -- "$reader")
rss=$(peak_rss lookups-10000.in)
verdict=$(awk -v r="$scale" -v m="$rss" 'BEGIN { print (r <= 10.5 && m <= 2048) ? "met   " : "MISSED" }')
[[ $verdict != MISSED ]] || met_all=no
printf '| %-34s | %9.2f ms | %9.2f ms | %6.3f | <= %-4s | %s | %6.2f MiB | %s\n' \
  "10,000 passages against 1,000" "$(awk -v s="$ten_s" 'BEGIN { print s * 1000 }')" \
  "$(awk -v s="$one_s" 'BEGIN { print s * 1000 }')" "$scale" "10.5" "$verdict" \
  "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" "$(syscalls lookups-10000.in)"
echo "(ratio: median of reader / cat over interleaved pairs; the last row: 10,000 lookups / 1,000 lookups;"
echo " every session must also stay within 2 MiB peak RSS)"

# ---- query cases ---------------------------------------------------------

# compare NAME RUNS GOAL DIR -- A... -- B...: one row. A and B run in turn in
# DIR, interleaved, standard output to a file (GNU grep stops at its first
# match when it writes to /dev/null); status 0 or 1 counts as done. The ratio
# is the median of A / B over the pairs; the goal holds when it is at most
# GOAL and A's peak RSS is within 2.5 MiB.
compare() {
  local name=$1 runs=$2 goal=$3 dir=$4
  shift 5
  local a=() b=()
  while [[ $1 != -- ]]; do a+=("$1"); shift; done
  shift
  b=("$@")
  local a_s b_s ratio rss verdict
  read -r a_s b_s ratio < <("$timer" -o "$data/out.txt" -1 "$runs" "$dir" /dev/null -- "${a[@]}" -- /dev/null -- "${b[@]}")
  (cd "$dir" && /usr/bin/time -f %M -o "$data/rss.txt" "${a[@]}" >"$data/out.txt") || true
  rss=$(tail -1 "$data/rss.txt")
  verdict=$(awk -v r="$ratio" -v g="$goal" -v m="$rss" 'BEGIN { print (r <= g + 0 && m <= 2560) ? "met   " : "MISSED" }')
  [[ $verdict != MISSED ]] || met_all=no
  printf '| %-44s | %10.2f ms | %10.2f ms | %6.3f | <= %-4s | %s | %6.2f MiB\n' "$name" \
    "$(awk -v s="$a_s" 'BEGIN { print s * 1000 }')" "$(awk -v s="$b_s" 'BEGIN { print s * 1000 }')" \
    "$ratio" "$goal" "$verdict" "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')"
}

sizes=(${BENCH_SIZES:-1 10 100})
grep_bin=$(command -v grep)
sed_bin=$(command -v sed)
sh_bin=$(command -v sh)
declare -A manual_at
for scale in "${sizes[@]}"; do
  dir=$data/x$scale
  "$build/pendrel-bench-data" "$dir" "$scale" >/dev/null
  "$queries" "$dir" >"$dir/deepest.txt"
  manual_at[$scale]=$dir
done
echo
echo "query cases over data sets of 1, 10 and 100 times the size above: at 10x the chapter files and their"
echo "index are written anew; at 100x a chapter would pass the index's 32,767 lines, so each chapter file is"
echo "the 1x one repeated 100 times under the 1x index (its last passage runs to the end of the file)."
echo "--show of all references runs at 1x and 10x only. Output goes to a file."
echo "| case                                         |     pendrel   |        peer   | ratio  | goal   | verdict | peak RSS"
words=(the heading "form feed" zebra)
kinds=("a common word" "a rare word" "a phrase" "an absent word")
for scale in "${sizes[@]}"; do
  dir=${manual_at[$scale]}
  runs=$((scale == 1 ? 101 : scale == 10 ? 21 : 7))
  files=()
  for n in 01 02 03 04 05 06 07 08 09 10 11 12 13 14 a b c d e f; do files+=("docs/chap$n.doc"); done
  if [[ $scale -le 10 ]]; then
    mapfile -t refs <"$dir/refs.txt"
    compare "${scale}x --show all ${#refs[@]} refs / sed script" "$runs" 0.5 "$dir" \
      -- "$reader" -C "$dir" --show "${refs[@]}" -- "$sh_bin" show-all.sh
  fi
  read -r ref first last <"$dir/deepest.txt"
  compare "${scale}x --show $ref / sed -n '$first,${last}p;${last}q'" "$runs" 1.0 "$dir" \
    -- "$reader" -C "$dir" --show "$ref" -- "$sed_bin" -n "$first,${last}p;${last}q" docs/chap03.doc
  for k in "${!words[@]}"; do
    compare "${scale}x --search ${kinds[$k]} (${words[$k]}) / grep -c -i -w" "$runs" 1.0 "$dir" \
      -- "$reader" -C "$dir" --search "${words[$k]}" -- "$grep_bin" -c -i -w "${words[$k]}" "${files[@]}"
  done
done
if [[ -n ${manual_at[10]:-} && -n ${manual_at[1]:-} ]]; then
  mapfile -t refs <"${manual_at[1]}/refs.txt"
  compare "--show all refs: 10x / 1x" 7 12 "$data" \
    -- "$reader" -C "${manual_at[10]}" --show "${refs[@]}" -- "$reader" -C "${manual_at[1]}" --show "${refs[@]}"
fi
# More cases: one compare line each, e.g.
#   compare "NAME" RUNS GOAL "$dir" -- COMMAND... -- PEER...
echo "(ratio: median of pendrel / peer over interleaved pairs; the last row: the same command at 10x / at 1x;"
echo " every case must also stay within 2.5 MiB peak RSS)"
"$source_dir/bench/index_vs_cat.sh" "$build" || met_all=no  # pendrel-index of the sample / cat of its chapters
if [[ $met_all == yes ]]; then echo "every goal met"; else echo "some goals MISSED"; fi
