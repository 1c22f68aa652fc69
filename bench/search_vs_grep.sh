#!/bin/sh
# Times `pendrel --search WORD` over the sample manual against `grep -c`
# over the same files (the chapter files and the annexes), both with a word
# match that ignores case (grep -c -i -w), and prints the ratio.
# Usage: bench/search_vs_grep.sh [PENDREL [MANUAL [RUNS [WORD...]]]]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
pendrel=${1:-$here/build/src/pendrel}
manual=${2:-$here/sample}
runs=${3:-200}
[ $# -gt 3 ] && shift 3 || set -- static the "static expression"
docs=$manual/$(sed -n 4p "$manual/REVuruv" | tr -d '\r')
files="$docs/chap01.doc $docs/chap02.doc $docs/chap03.doc $docs/chap04.doc $docs/chap05.doc
  $docs/chap06.doc $docs/chap07.doc $docs/chap08.doc $docs/chap09.doc $docs/chap10.doc $docs/chap11.doc
  $docs/chap12.doc $docs/chap13.doc $docs/chap14.doc $docs/chapa.doc $docs/chapb.doc $docs/chapc.doc
  $docs/chapd.doc $docs/chape.doc $docs/chapf.doc"

now_ns() { date +%s%N; }

# Mean wall time in microseconds of RUNS runs of the command.
time_runs() {
  start=$(now_ns)
  i=0
  while [ "$i" -lt "$runs" ]; do
    "$@" >/dev/null 2>&1 || true
    i=$((i + 1))
  done
  echo $(( ($(now_ns) - start) / runs / 1000 ))
}

printf '%-22s %10s %10s %7s\n' word "pendrel us" "grep us" ratio
for word in "$@"; do
  # shellcheck disable=SC2086  # the file list is split on purpose
  ours=$(time_runs "$pendrel" -C "$manual" --search "$word")
  # shellcheck disable=SC2086
  theirs=$(time_runs grep -c -i -w -- "$word" $files)
  ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')
  printf '%-22s %10s %10s %7s\n' "$word" "$ours" "$theirs" "$ratio"
done
