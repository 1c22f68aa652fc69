# The peer of `pendrel --list`: awk -f list_peer.awk list-starts.txt CHAPTER...
# For every "FILE START REFERENCE" line of list-starts.txt, prints the
# reference, a tab and the first line at or after line START of FILE that
# holds more than blanks, without the blanks around it. Each chapter file is
# read once, and only as far as its references need, as --list reads it.
FNR == NR { n[$1]++; start[$1, n[$1]] = $2; ref[$1, n[$1]] = $3; next }
FNR == 1 { file = FILENAME; next_ref = 1; waiting = 0 }
{
  while (next_ref <= n[file] && start[file, next_ref] <= FNR) waiting_ref[++waiting] = ref[file, next_ref++]
  if (waiting && $0 ~ /[^ \t\r\f]/) {
    text = $0
    gsub(/^[ \t\r\f]+|[ \t\r\f]+$/, "", text)
    for (i = 1; i <= waiting; i++) print waiting_ref[i] "\t" text
    waiting = 0
  }
  if (!waiting && next_ref > n[file]) nextfile
}
