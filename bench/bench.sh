#!/usr/bin/env bash
# The whole-process benchmark: what a user pays, each session timed as a whole
# process against a peer doing the same work. Runs on a data set sized like
# the real manual (bench/bench_data.h) and prints one row per case: median
# times of interleaved runs, the median ratio, the goal, the verdict, the
# peak RSS (/usr/bin/time) and, for the reader's sessions, the system calls
# (strace -c).
#
# The query cases follow: --show, --search and --list against sed, grep,
# ripgrep and awk, and pendrel-index against cat, over data sets of 1, 10 and
# 100 times that size (a new case is one compare line); then, when the 2012
# release is installed, the reader's start-up, --show, --search and the
# import on it.
#
# The paging sessions page their document to its end: the RETURNs they need
# are counted by a first run, and the bench fails when a session's output
# lacks the document's last line.
#
# usage: bench/bench.sh BUILD_DIR   (a Release build; `make bench` makes one)
#   BENCH_SIZES="1 10" limits the query cases to those sizes.
set -euo pipefail

build=$(cd "${1:?usage: bench/bench.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
reader=$build/src/pendrel
timer=$build/pendrel-bench-time
pty=$build/pendrel-bench-pty
queries=$build/pendrel-bench-queries
data=$(mktemp -d "${TMPDIR:-/tmp}/pendrel-bench-XXXXXX")
trap 'rm -rf "$data"' EXIT

"$build/pendrel-bench-data" "$data"
cd "$data"

startup_files=(REVuruv index.doc screen.doc paged.doc main.mnu)
chapter_1000=()
for ((i = 0; i < 1000; i++)); do chapter_1000+=(docs/chap14.doc); done
cat_bin=$(command -v cat)
first_line="The first line of this document."
last_line="The last line of this document: finis."
last_word=finis
rss_goal_kib=2560

# mib KIB, ms SECONDS: the figures as the rows print them.
mib() { awk -v k="$1" 'BEGIN { printf "%.2f", k / 1024 }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.2f", s * 1000 }'; }

# judge RATIO GOAL RSS_KIB: sets `verdict` to "met" or "MISSED" (also when the
# peak RSS passes 2.5 MiB); a missed goal is remembered for the last line.
met_all=yes
judge() {
  verdict=$(awk -v r="$1" -v g="$2" -v m="$3" -v limit="$rss_goal_kib" \
    'BEGIN { print ((g == "-" || r <= g + 0) && m <= limit) ? "met   " : "MISSED" }')
  [[ $verdict != MISSED ]] || met_all=no
}

# peak_rss INPUT [PTY]: the reader's peak resident set in KiB, run on the
# pseudo-terminal PTY runs it on where one is given (its keys are typed there).
peak_rss() {
  local input=$1
  shift
  "$@" /usr/bin/time -f %M -o rss.txt "$reader" <"$input" >/dev/null || true
  tail -n 1 rss.txt
}

# syscalls INPUT [PTY]: "total (writes, reads, opens)" as strace -c counts
# them; "-" on a pseudo-terminal, where the typing program's calls would count too.
syscalls() {
  if [[ $# -gt 1 ]] || ! command -v strace >/dev/null; then
    echo "-"
    return
  fi
  strace -c -o strace.txt "$reader" <"$1" >/dev/null
  awk '$NF == "write" || $NF == "writev" { w += $4 } $NF == "read" { r = $4 } $NF == "openat" || $NF == "open" { o += $4 }
       $NF == "total" { t = $4 }
       END { printf "%d (%d writes, %d reads, %d opens)", t, w, r, o }' strace.txt
}

# session_row NAME RUNS GOAL SHIFT IN_A -- A... -- IN_B -- B...: one row of
# the sessions' table; the reader's session is A, read from IN_A. The ratio
# printed is the median of A / B less SHIFT (1 where A holds B's work and
# the row compares what A does beyond it).
session_row() {
  local name=$1 runs=$2 goal=$3 shift_by=$4 input=$5
  shift 5
  local a_s b_s ratio rss
  local via=()  # the reader's session runs on a pseudo-terminal: its RSS is taken there
  [[ ${2:-} != "$pty" ]] || via=("$pty")
  read -r a_s b_s ratio < <("$timer" "$runs" "$data" "$input" "$@")
  ratio=$(awk -v r="$ratio" -v s="$shift_by" 'BEGIN { printf "%.3f", r - s }')
  rss=$(peak_rss "$input" "${via[@]}")
  judge "$ratio" "$goal" "$rss"
  printf '| %-40s | %9s ms | %9s ms | %6s | <= %-4s | %s | %6s MiB | %s\n' "$name" "$(ms "$a_s")" "$(ms "$b_s")" \
    "$ratio" "$goal" "$verdict" "$(mib "$rss")" "$(syscalls "$input" "${via[@]}")"
}

# session_output INPUT OUT: runs the reader's session once into OUT.
session_output() { "$reader" <"$1" >"$2"; }

# require_line OUT TEXT [COUNT]: the bench fails unless OUT shows TEXT (at
# least COUNT times, on as many rows).
require_line() {
  local count
  count=$(grep -a -c -F -- "$2" "$1" || true)
  if ((count < ${3:-1})); then
    echo "bench: $1 shows \"$2\" $count times, not ${3:-1}: the session did not reach it" >&2
    exit 1
  fi
}

# paging_keys CHOICE DOCUMENT: the RETURNs that page DOCUMENT from its first
# screen to its last, counted on a first run with more than enough of them:
# one for every screen that offers C[ontinue].
head -c -2 startup.in >start.keys  # startup.in ends with the 7 that leaves
# lines COUNT [TEXT]: COUNT lines of TEXT (empty: RETURNs).
lines() { awk -v n="$1" -v t="${2:-}" 'BEGIN { for (i = 0; i < n; i++) print t }'; }
paging_keys() {
  local count
  count=$(wc -l <"$2")
  { cat start.keys; echo "$1"; lines "$((count / 4 + 10))"; printf 'e\n7\n'; } >probe.in
  "$reader" <probe.in >probe.out
  grep -a -o -F 'C[ontinue]' probe.out | wc -l
}

# The sessions' inputs: each paging session to the end of its document.
foreword_screens=$(paging_keys 1 docs/foreward.doc)
postscript_screens=$(paging_keys 5 docs/postscrpt.doc)
{ cat start.keys; echo 1; lines "$foreword_screens"; printf 'e\n7\n'; } >foreword.in
# At a terminal the command line takes single keys: E leaves without a RETURN.
{ cat start.keys; echo 1; lines "$foreword_screens"; printf 'e7\n'; } >pty-foreword.in
{ cat start.keys; echo 5; lines "$postscript_screens"; printf 'e\n7\n'; } >postscripts.in
{ cat start.keys; echo 5; lines "$postscript_screens"; lines "$postscript_screens" b; printf 'e\n7\n'; } >back.in
{ cat start.keys; printf '5\n/%s\nn\ne\n7\n' "$last_word"; } >search.in
# The same search on a pseudo-terminal: "/" opens the bottom line, n and e are single keys.
{ cat start.keys; printf '5\n/%s\nne7\n' "$last_word"; } >pty-search.in
printf 'nq' >less.keys
for session in foreword postscripts back search; do session_output "$session.in" "$session.out"; done
require_line foreword.out "$last_line"
require_line postscripts.out "$last_line"
require_line back.out "$last_line"
require_line back.out "$first_line" 2  # shown again at the end of the way back
require_line search.out "$last_line"

echo "pendrel $(git -C "$source_dir" describe --always --dirty 2>/dev/null || echo '?'), $(nproc) CPUs," \
  "load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "sessions: the foreword pages $foreword_screens screens, the 300,000-line document $postscript_screens"
echo "| session                                  |    reader    |      peer    | ratio  | goal   | verdict | peak RSS   | syscalls"
session_row "start-up: both notices, leave / cat" 101 1.0 0 startup.in -- "$reader" -- /dev/null -- \
  "$cat_bin" "${startup_files[@]}"
session_row "foreword (30,000 lines) paged / cat" 31 1.0 0 foreword.in -- "$reader" -- /dev/null -- \
  "$cat_bin" "${startup_files[@]}" docs/foreward.doc foreword.out
session_row "1,000 passages of chapter 14 / cat" 11 0.25 0 lookups-1000.in -- "$reader" -- /dev/null -- \
  "$cat_bin" "${chapter_1000[@]}"
session_row "300,000-line document paged / cat" 5 1.25 0 postscripts.in -- "$reader" -- /dev/null -- \
  "$cat_bin" "${startup_files[@]}" docs/postscrpt.doc postscripts.out
session_row "B back through it / paging forward" 5 3.0 1 back.in -- "$reader" -- postscripts.in -- "$reader"
session_row "/$last_word and N to its end / cat" 11 1.5 0 search.in -- "$reader" -- /dev/null -- \
  "$cat_bin" "${startup_files[@]}" docs/postscrpt.doc
if command -v less >/dev/null; then
  session_row "/$last_word and N / less +/$last_word, n (pty)" 5 1.0 0 pty-search.in -- "$pty" "$reader" -- less.keys -- \
    "$pty" "$(command -v less)" "+/$last_word" docs/postscrpt.doc
else
  echo "| (less is not installed: the row of the search against less is left out)"
fi
# At a terminal the screen was just cleared: the reader writes the text, its
# line ends and the moves, no padding.
session_row "foreword paged / cat of it, on a pty" 11 1.25 0 pty-foreword.in -- "$pty" "$reader" -- /dev/null -- \
  "$pty" "$cat_bin" "${startup_files[@]}" docs/foreward.doc
session_row "10,000 passages / 1,000 passages" 5 10.5 0 lookups-10000.in -- "$reader" -- lookups-1000.in -- "$reader"
echo "(ratio: median of reader / peer over interleaved pairs, output to /dev/null; B: the way back alone,"
echo " (back and forth) / forth - 1; the pty rows run both on a pseudo-terminal of 24x80; every session must"
echo " also stay within 2.5 MiB peak RSS)"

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
  local a_s b_s ratio rss
  read -r a_s b_s ratio < <("$timer" -o "$data/out.txt" -1 "$runs" "$dir" /dev/null -- "${a[@]}" -- /dev/null -- "${b[@]}")
  (cd "$dir" && /usr/bin/time -f %M -o "$data/rss.txt" "${a[@]}" >"$data/out.txt") || true
  rss=$(tail -1 "$data/rss.txt")
  judge "$ratio" "$goal" "$rss"
  printf '| %-54s | %10s ms | %10s ms | %6.3f | <= %-4s | %s | %6s MiB\n' "$name" "$(ms "$a_s")" "$(ms "$b_s")" \
    "$ratio" "$goal" "$verdict" "$(mib "$rss")"
}

read -r -a sizes <<<"${BENCH_SIZES:-1 10 100}"
grep_bin=$(command -v grep)
sed_bin=$(command -v sed)
sh_bin=$(command -v sh)
awk_bin=$(command -v awk)
rg_bin=$(command -v rg || true)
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
if [[ -z $rg_bin ]]; then
  echo "(ripgrep is not installed: the --search rows against rg -j1 are left out; apt-get install ripgrep)"
fi
echo "| case                                                   |     pendrel   |        peer   | ratio  | goal   | verdict | peak RSS"
words=(the heading "form feed" zebra)
kinds=("a common word" "a rare word" "a phrase" "an absent word")
for scale in "${sizes[@]}"; do
  dir=${manual_at[$scale]}
  runs=$((scale == 1 ? 101 : scale == 10 ? 21 : 7))
  files=()
  for n in 01 02 03 04 05 06 07 08 09 10 11 12 13 14 a b c d e f; do files+=("docs/chap$n.doc"); done
  chapters=("${files[@]:0:14}")
  if [[ $scale -le 10 ]]; then
    mapfile -t refs <"$dir/refs.txt"
    compare "${scale}x --show all ${#refs[@]} refs / sed script" "$runs" 0.3 "$dir" \
      -- "$reader" -C "$dir" --show "${refs[@]}" -- "$sh_bin" show-all.sh
  fi
  read -r ref first last <"$dir/deepest.txt"
  compare "${scale}x --show $ref / sed -n '$first,${last}p;${last}q'" "$runs" 1.0 "$dir" \
    -- "$reader" -C "$dir" --show "$ref" -- "$sed_bin" -n "$first,${last}p;${last}q" docs/chap03.doc
  for k in "${!words[@]}"; do
    compare "${scale}x --search ${kinds[$k]} (${words[$k]}) / grep -c -i -w" "$runs" 1.0 "$dir" \
      -- "$reader" -C "$dir" --search "${words[$k]}" -- "$grep_bin" -c -i -w "${words[$k]}" "${files[@]}"
    if [[ -n $rg_bin ]]; then
      compare "${scale}x --search ${kinds[$k]} (${words[$k]}) / rg -j1 -c -i -w" "$runs" 1.0 "$dir" \
        -- "$reader" -C "$dir" --search "${words[$k]}" -- "$rg_bin" -j1 -c -i -w "${words[$k]}" "${files[@]}"
    fi
  done
  compare "${scale}x --list of every reference / awk" "$runs" 0.5 "$dir" \
    -- "$reader" -C "$dir" --list -- "$awk_bin" -f "$source_dir/bench/list_peer.awk" list-starts.txt "${chapters[@]}"
  "$source_dir/bench/index_vs_cat.sh" "$build" "$dir" "$runs" "${scale}x pendrel-index / cat of the chapters" ||
    met_all=no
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

# ---- a later edition: the 2012 release, imported -------------------------

# compare_in NAME RUNS GOAL DIR INPUT -- A... -- B...: as compare, A reading INPUT.
compare_in() {
  local name=$1 runs=$2 goal=$3 dir=$4 input=$5
  shift 6
  local a=() b=()
  while [[ $1 != -- ]]; do a+=("$1"); shift; done
  shift
  b=("$@")
  local a_s b_s ratio rss
  read -r a_s b_s ratio < <("$timer" -1 "$runs" "$dir" "$input" -- "${a[@]}" -- /dev/null -- "${b[@]}")
  (cd "$dir" && /usr/bin/time -f %M -o "$data/rss.txt" "${a[@]}" <"$input" >/dev/null 2>&1) || true
  rss=$(tail -1 "$data/rss.txt")
  judge "$ratio" "$goal" "$rss"
  printf '| %-54s | %10s ms | %10s ms | %6.3f | <= %-4s | %s | %6s MiB\n' "$name" "$(ms "$a_s")" "$(ms "$b_s")" \
    "$ratio" "$goal" "$verdict" "$(mib "$rss")"
}

release=${PENDREL_BENCH_RELEASE:-/usr/share/doc/ada-reference-manual-2012/arm2012.txt}
echo
if [[ ! -f $release/rm-01.TXT ]]; then
  echo "(the 2012 release is not installed in $release: its rows are left out; apt-get install ada-reference-manual-2012)"
else
  edition=$data/edition-2012
  edition_words=(the Unchecked_Deallocation "accessibility level" zebra)
  "$build/src/pendrel-index" --import "$release" "$edition" 2>/dev/null
  echo "the 2012 release ($release), imported with pendrel-index --import; output goes to a file;"
  echo "the words searched: the (common), Unchecked_Deallocation (rare), \"accessibility level\" (a phrase), zebra (absent)"

  echo "| case                                                   |     pendrel   |        peer   | ratio  | goal   | verdict | peak RSS"
  # Start-up: the greeting, both notices (three pauses), leave. The edition's
  # catalogue and index are read where first needed, so start-up reads what
  # the first edition's does but the index.
  printf '\n\n\n7\n' >"$data/edition-start.in"
  compare_in "2012 reader start-up, leave / cat of what it reads" 101 1.0 "$edition" "$data/edition-start.in" \
    -- "$reader" -- "$cat_bin" REVuruv screen.doc paged.doc main.mnu
  # One paragraph: a sed that finds its start line in the index file, then prints its lines.
  ref='A.18.2(12)'
  key=CAS18V2P12
  start=$(sed -n "s/^$key  *//p" "$edition/index.doc" | tr -d '\r')
  count=$("$reader" -C "$edition" --show "$ref" | wc -l)
  end=$((start + count - 1))
  compare "2012 --show $ref / sed: index.doc, then chapa.doc" 101 1.0 "$edition" \
    -- "$reader" -C "$edition" --show "$ref" \
    -- "$sh_bin" -c "n=\$(sed -n 's/^$key  *//p;/^$key /q' index.doc); sed -n \"\${n%?},${end}p;${end}q\" docs/chapa.doc"
  edition_files=()
  for f in "$edition"/docs/chap*.doc; do edition_files+=("docs/${f##*/}"); done
  for k in "${!edition_words[@]}"; do
    compare "2012 --search ${kinds[$k]} / grep -c -i -w" 101 1.0 "$edition" \
      -- "$reader" -C "$edition" --search "${edition_words[$k]}" \
      -- "$grep_bin" -c -i -w "${edition_words[$k]}" "${edition_files[@]}"
  done
  # The import against cat of the release: each run makes its folder anew.
  compare "2012 pendrel-index --import / cat of the release" 31 2.0 "$data" \
    -- "$sh_bin" -c "rm -rf imported && exec '$build/src/pendrel-index' --import '$release' imported 2>/dev/null" \
    -- "$sh_bin" -c "rm -rf imported-not && exec cat '$release'/*.TXT"
  echo "(the import's row: both run under sh -c, the import's folder removed before each run)"
fi
if [[ $met_all == yes ]]; then echo "every goal met"; else echo "some goals MISSED"; fi
