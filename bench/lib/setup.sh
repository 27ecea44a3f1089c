# shellcheck shell=bash disable=SC2034
# The set-up the scripts of bench/ share, sourced by them with their arguments:
#
#   source "$(dirname "$0")/../lib/setup.sh" "$@"
#
# It names the build folder (the first argument, default build/release: optimised, as the README
# says) and its lwprint and lwsamples; makes a private folder `dir`, removed at the end with
# whatever `at_exit` was given first; gives lwprint a home of its own there and the offscreen
# platform; and defines `measure`, the wall seconds and peak kilobytes of a command.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/release}
lwprint=$build/bin/lwprint
lwsamples=$build/bin/lwsamples
dir=$(mktemp -d)
exit_steps=()
at_exit() { exit_steps+=("$*"); }
run_exit_steps() {
    local step
    for step in "${exit_steps[@]}"; do eval "$step" || true; done
    rm -rf "$dir"
}
trap run_exit_steps EXIT
export LABELWRIGHT_HOME=$dir/home QT_QPA_PLATFORM=offscreen
mkdir -p "$dir/home"

# Wall seconds and peak kilobytes of a command: "seconds kilobytes".
measure() {
    /usr/bin/time -f "%e %M" -o "$dir/time" "$@" >/dev/null 2>"$dir/stderr" || {
        cat "$dir/stderr" >&2
        return 1
    }
    cat "$dir/time"
}
