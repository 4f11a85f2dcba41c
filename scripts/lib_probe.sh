# shellcheck shell=bash
# The common start of the scripts that measure the game headless (startup_time.sh, cpu_share.sh): sourced
# by them after `set -eu`, not run. It moves to the top of the work tree and sets
#   root   the work tree
#   build  the build folder (BUILD_DIR, default build; a relative name is taken from the work tree)
# and gives the functions below. A script checks its own options first, then calls probe_tree.

cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1
root=$PWD
build=${BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac

# Stops unless the build holds the game and the demo tree's writer; then writes a fresh demo tree into a
# temporary folder ($tree), removed when the script ends, with the game ($pid) it started, if still running.
probe_tree() {
    for tool in "$build/make_demo_data" "$build/mervask"; do
        [ -x "$tool" ] || {
            echo "$tool is missing: build first (scripts/build.sh)" >&2
            exit 1
        }
    done
    tree=$(mktemp -d)
    pid=
    trap probe_cleanup EXIT
    "$build/make_demo_data" "$tree" >/dev/null
}

probe_cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$tree"
}

# Starts the game headless, without video or audio device, in the current folder; its process is $pid.
# With PROBE_WINDOW=1 the game shows its window on DISPLAY (still without sound).
probe_start_game() {
    if [ -n "${PROBE_WINDOW:-}" ]; then
        SDL_AUDIODRIVER=dummy "$build/mervask" >/dev/null 2>&1 &
    else
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/mervask" >/dev/null 2>&1 &
    fi
    pid=$!
}

# User plus system time of the process in clock ticks of the system ($hz a second): fields 14 and 15 of
# its stat line; the name field before them may hold spaces, so the count starts after its closing
# parenthesis.
# shellcheck disable=SC2034 # read by the scripts
hz=$(getconf CLK_TCK)
probe_cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat") || return 1
    # shellcheck disable=SC2086 # split into its fields on purpose
    set -- ${stat##*) }
    echo $((${12} + ${13}))
}
