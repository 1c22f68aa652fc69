#!/usr/bin/env bash
# The search benchmark: `pendrel --search WORD` over a manual against
# `grep -c -i -w WORD` over the same files (the chapter files and the
# annexes: the same matching, words in either case). Runs of the two are
# interleaved and timed one by one as whole processes; the table gives the
# median of each and the ratio of the medians (the goal is 2 or less).
#
# usage: bench/search_vs_grep.sh [PENDREL [MANUAL [RUNS [WORD...]]]]
#   defaults: build/src/pendrel, sample/, 200 runs, the words below.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
pendrel=${1:-$here/build/src/pendrel}
manual=${2:-$here/sample}
runs=${3:-200}
words=("${@:4}")
[[ ${#words[@]} -gt 0 ]] || words=(static the "static cases" zebra)

docs=$manual/$(sed -n 4p "$manual/REVuruv" | tr -d '\r')
files=()
for n in 01 02 03 04 05 06 07 08 09 10 11 12 13 14 a b c d e f; do files+=("$docs/chap$n.doc"); done

# Microseconds from bash's own clock: no process is started to read it.
now_us() { echo $((${EPOCHREALTIME/./})); }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-16s %14s %14s %7s\n' word "pendrel (us)" "grep -c (us)" ratio
for word in "${words[@]}"; do
  ours=() theirs=()
  for ((i = 0; i < runs; i++)); do
    t0=$(now_us)
    "$pendrel" -C "$manual" --search "$word" >/dev/null || true
    t1=$(now_us)
    grep -c -i -w -- "$word" "${files[@]}" >/dev/null || true
    t2=$(now_us)
    ours+=($((t1 - t0)))
    theirs+=($((t2 - t1)))
  done
  a=$(printf '%s\n' "${ours[@]}" | median)
  b=$(printf '%s\n' "${theirs[@]}" | median)
  printf '%-16s %14s %14s %7s\n' "$word" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
done
