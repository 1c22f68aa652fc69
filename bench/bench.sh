#!/usr/bin/env bash
# The whole-process benchmark: what a user pays, each session timed as a whole
# process against cat reading the bytes the session needs. Runs on a data set
# sized like the real manual (bench/bench_data.h) and prints one row per
# session: median times of interleaved runs, the median ratio reader / cat,
# the goal, the system calls (strace -c) and the peak RSS (/usr/bin/time).
#
# usage: bench/bench.sh BUILD_DIR   (a Release build; `make bench` makes one)
set -euo pipefail

build=$(cd "${1:?usage: bench/bench.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
reader=$build/src/pendrel
timer=$build/pendrel-bench-time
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
row "the foreword (30,000 lines) paged" 31 1.5 foreword.in -- "$cat_bin" "${startup_files[@]}" docs/foreward.doc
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
if [[ $met_all == yes ]]; then echo "every goal met"; else echo "some goals MISSED"; fi
