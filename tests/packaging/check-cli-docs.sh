#!/bin/sh
# The manual page and the bash completion of tunevault-cli against the
# program itself: every command its --help lists, every option of each
# command's synopsis and every global option must appear in both, so that
# a new command or option cannot ship undocumented.
#   check-cli-docs.sh TUNEVAULT_CLI MANPAGE COMPLETION
set -u
cli=$1 man=$2 completion=$3
status=0
fail() { echo "$*" >&2; status=1; }

help=$("$cli" --help) || { echo "$cli --help failed" >&2; exit 1; }
commands=$(printf '%s\n' "$help" | sed -n '/^Commands:/,/^$/p' | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$commands" ] || { echo "no commands found in $cli --help" >&2; exit 1; }
globals=$(printf '%s\n' "$help" | sed -n '/^Options:/,/^$/p' | grep -o -- '--[a-z][a-z-]*' | sort -u)

# troff writes a dash as \-.
in_troff() { printf '%s' "$1" | sed 's/-/\\\\-/g'; }

completion_commands=$(sed -n 's/^ *local commands="\(.*\)"/\1/p' "$completion")
for option in $globals; do
    grep -q -- "$(in_troff "$option")" "$man" || fail "manual page: global option $option missing"
    grep -q -- "$option" "$completion" || fail "completion: global option $option missing"
done

for command in $commands; do
    # The command's entry: its .B line in the COMMANDS section.
    entry=$(grep -- "^\.B $command\( \|$\)" "$man")
    [ -n "$entry" ] || fail "manual page: command $command missing"
    case " $completion_commands " in
        *" $command "*) ;;
        *) fail "completion: command $command missing" ;;
    esac
    synopsis=$("$cli" "$command" --help | head -n 1)
    [ -n "$synopsis" ] || fail "$command --help printed nothing"
    options=$(printf '%s\n' "$synopsis" | sed 's/^Usage: [^ ]* \[--data-dir DIR\] //' \
        | grep -o -- '--[a-z][a-z-]*' | sort -u)
    completion_options=$(sed -n "s/^ *$command) options+=\"\(.*\)\" ;;/\1/p" "$completion")
    for option in $options; do
        printf '%s\n' "$entry" | grep -q -- "$(in_troff "$option")" \
            || fail "manual page: $command's option $option missing from its entry"
        case " $completion_options " in
            *" $option "*) ;;
            *) fail "completion: $command's option $option missing" ;;
        esac
    done
done
exit $status
