#!/usr/bin/env bash
# tunevault-cli's completion run in bash: what it offers at each kind of
# place on a command line. Skipped (77) where bash-completion is missing.
#   check-completion.sh COMPLETION
set -u
framework=/usr/share/bash-completion/bash_completion
[[ -r $framework ]] || { echo "no bash-completion here: skipped"; exit 77; }
# shellcheck source=/dev/null
source "$framework"
# shellcheck source=/dev/null
source "$1"

status=0
# offers "LINE" WORD...: completing after LINE (the last word may be a
# prefix) offers exactly these words, in any order.
offers()
{
    local line=$1
    shift
    read -r -a COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _tunevault_cli tunevault-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got want
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
    want=$(printf '%s\n' "$@" | sort | xargs)
    if [[ $got != "$want" ]]; then
        echo "after '$line': offered '$got', expected '$want'" >&2
        status=1
    fi
}

offers 'tunevault-cli ' export import check backup restore transpose songbook
offers 'tunevault-cli tr' transpose
offers 'tunevault-cli --' --data-dir --help --version
offers 'tunevault-cli --data-dir /tmp/x ex' export
offers 'tunevault-cli export --' --help --format --out
offers 'tunevault-cli export --format ' json chordpro
offers 'tunevault-cli transpose --spell f' flats
offers 'tunevault-cli check -' --help --repair
offers 'tunevault-cli songbook --' --help --out --template --playlist --spell
exit $status
