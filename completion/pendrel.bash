# Bash completion for pendrel, pendrel-check and pendrel-index: their options,
# folders after -C and --manual, the years of the editions installed or
# imported after --edition, after --show and --list the references of the
# manual folder or edition in use, as `pendrel --list` gives them, and after
# --term the terms of the folder's index of terms. A reference offers the ones
# just under it: `3.5.` offers 3.5(1) ... and 3.5.1 ... 3.5.9.

# The word $1 as the shell reads it, with its quotes and backslashes taken
# away (and a leading ~ or ~/ as the home folder); nothing in it is run or
# expanded.
_pendrel_unquoted() {
  local word=$1 out= quote= c i=0
  if [[ $word == "~" || $word == "~/"* ]]; then
    out=$HOME
    i=1
  fi
  for (( ; i < ${#word}; i++)); do
    c=${word:i:1}
    if [[ $quote == "'" ]]; then
      [[ $c == "'" ]] && quote= || out+=$c
    elif [[ $quote == '"' ]]; then
      if [[ $c == '"' ]]; then
        quote=
      elif [[ $c == '\' && ${word:i+1:1} == [\\\"\$\`] ]]; then
        out+=${word:i+1:1}
        ((i++))
      else
        out+=$c
      fi
    elif [[ $c == "'" || $c == '"' ]]; then
      quote=$c
    elif [[ $c == '\' ]]; then
      out+=${word:i+1:1}
      ((i++))
    else
      out+=$c
    fi
  done
  printf '%s' "$out"
}

# The manual folder named before the word being completed, or nothing.
_pendrel_manual_dir() {
  local i word dir=
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    case $word in
      --show | --search | --list | --term) break ;;
      -C | --manual)
        # --manual=DIR comes as three words when = breaks words.
        [[ ${COMP_WORDS[i + 1]} == = ]] && ((i++))
        ((i + 1 < COMP_CWORD)) && dir=${COMP_WORDS[i + 1]}
        ((i++))
        ;;
      --manual=*) dir=${word#--manual=} ;;
      -C?*) dir=${word#-C} ;;
    esac
  done
  _pendrel_unquoted "$dir"
}

# The year given with --edition before the word being completed, or nothing.
_pendrel_edition_year() {
  local i word year=
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    case $word in
      --show | --search | --list | --term) break ;;
      --edition) ((i + 1 < COMP_CWORD)) && year=${COMP_WORDS[i + 1]} && ((i++)) ;;
      --edition=*) year=${word#--edition=} ;;
    esac
  done
  [[ $year == [0-9][0-9][0-9][0-9] ]] && printf '%s' "$year"
}

# The years of the editions installed or imported, as `pendrel --edition` lists them.
_pendrel_years() {
  "$1" --edition 2>/dev/null | awk '/^  [0-9][0-9][0-9][0-9]  / { print $1 }' | LC_ALL=C sort -u
}

# The references offered for the word $1 from the list of the manual in $2
# (or of the edition of the year $4), as the program $3 lists them.
_pendrel_references() {
  local cur=$1 dir=$2 program=$3 year=$4
  local -a in_dir=()
  [[ -n $dir ]] && in_dir=(-C "$dir")
  [[ -n $year ]] && in_dir=(--edition "$year")
  "$program" "${in_dir[@]}" --list 2>/dev/null | awk -F '\t' -v cur="$cur" '
    # 3.5.4(9) is under 3.5.4, 3.5.4 under 3.5, 3.5 under 3, 3 under nothing.
    function parent(r) {
      if (sub(/\([0-9]+\)$/, "", r) || sub(/\.[0-9]+$/, "", r)) return r
      return ""
    }
    BEGIN { base = cur; if (!sub(/\.$/, "", base)) base = "" }
    index($1, cur) == 1 || (base != "" && parent($1) == base) { taken[$1] = 1; order[n++] = $1 }
    END {
      for (i = 0; i < n; i++) {
        p = parent(order[i])
        if (!(p in taken) || p == cur) print order[i]
      }
    }'
}

# The terms of the index of terms in the folder $2 that begin with $1,
# letters in either case, each once.
_pendrel_terms() {
  local cur=$1 file=terms.idx
  [[ -n $2 ]] && file=$2/terms.idx
  [[ -f $file ]] || return
  awk -F '\t' -v cur="$cur" '
    NR > 1 && $1 != "" && tolower(substr($1, 1, length(cur))) == tolower(cur) && !seen[$1]++ { print $1 }
  ' "$file" 2>/dev/null
}

# Folders for the word $1.
_pendrel_folders() {
  local IFS=$'\n'
  compopt -o filenames 2>/dev/null
  COMPREPLY=($(compgen -d -- "$1" | LC_ALL=C sort))
}

_pendrel() {
  local program=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  local before=
  ((COMP_CWORD > 1)) && before=${COMP_WORDS[COMP_CWORD - 2]}
  COMPREPLY=()
  [[ $program == "~/"* ]] && program=$HOME${program:1}

  # --manual=DIR: the word after the = when = breaks words.
  if [[ $prev == -C || $prev == --manual || ($prev == = && $before == --manual) ]]; then
    _pendrel_folders "$cur"
    return
  fi
  if [[ $prev == --edition && ${COMP_WORDS[0]##*/} == pendrel ]]; then
    COMPREPLY=($(compgen -W "$(_pendrel_years "$program")" -- "$cur"))
    return
  fi
  if [[ $cur == --manual=* ]]; then
    _pendrel_folders "${cur#--manual=}"
    COMPREPLY=("${COMPREPLY[@]/#/--manual=}")
    return
  fi

  local name=${program##*/} i
  case $name in
    pendrel-check)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '-h --help --version --' -- "$cur"))
      else
        _pendrel_folders "$cur"
      fi
      return
      ;;
    pendrel-index)
      COMPREPLY=($(compgen -W '-C --manual= --write -h --help --version' -- "$cur"))
      [[ ${COMPREPLY[0]} == --manual= ]] && compopt -o nospace 2>/dev/null
      return
      ;;
  esac

  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --show | --list)
        # A reference as typed, its quotes and backslashes taken away.
        local word=${cur//\\/}
        word=${word//\'/}
        word=${word//\"/}
        local IFS=$'\n'
        COMPREPLY=($(_pendrel_references "$word" "$(_pendrel_manual_dir)" "$program" "$(_pendrel_edition_year)"))
        # Readline writes a ( of a reference as \(, as a word of the shell
        # needs it, and keeps the catalogue's order.
        compopt -o filenames -o nosort 2>/dev/null
        return
        ;;
      --term)
        local word=${cur//\\/}
        local IFS=$'\n'
        COMPREPLY=($(_pendrel_terms "$word" "$(_pendrel_manual_dir)"))
        # A term's blanks are written as \ , as a word of the shell needs them.
        compopt -o filenames 2>/dev/null
        return
        ;;
      --search | -h | --help | --version) return ;;
    esac
  done
  COMPREPLY=($(compgen -W '-C --manual= --edition --show --search --list --term -h --help --version' -- "$cur"))
  [[ ${COMPREPLY[0]} == --manual= ]] && compopt -o nospace 2>/dev/null
}

complete -F _pendrel pendrel pendrel-check pendrel-index
