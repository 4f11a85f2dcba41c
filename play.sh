#!/usr/bin/env bash
# Installs what is needed, builds the game, writes the demo data tree and starts the game from it.
# MERVASK_DATA names another data tree (for example an original one) to start from instead; the demo
# tree is then left as it is. After a run that logged errors, prints them and where the log is.
set -eu

# What can be checked before anything is installed, built or written.
data=""
if [ -n "${MERVASK_DATA:-}" ]; then
    if [ ! -d "$MERVASK_DATA" ]; then
        echo "play.sh: MERVASK_DATA names \"$MERVASK_DATA\", which is not a folder." >&2
        echo "  Set it to the folder that holds the game's data (Mervask_Text.eng, data/ ...)," >&2
        echo "  or leave it unset to play from the demo data tree." >&2
        exit 1
    fi
    data=$(cd "$MERVASK_DATA" && pwd)
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    cat >&2 <<'EOF'
play.sh: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game's window could
not be seen. Either
  - start it from a desktop session, or over ssh with X forwarding (ssh -X);
  - run it in a virtual display:   xvfb-run -s "-screen 0 1024x768x16" ./play.sh
  - or run it headless on purpose (nothing is shown; yes/no boxes are answered yes on the terminal;
    Ctrl+C ends it):               SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./play.sh
EOF
    exit 1
fi

cd "$(dirname "$0")"
here=$PWD
scripts/deps.sh
if [ ! -x build/mervask ]; then
    echo "play.sh: first build of the game; it takes some minutes (see README.md), later runs only rebuild what changed."
fi
# Only the game and the demo tree writer: the tests and benchmarks are built by test.sh.
BUILD_DIR=build TARGETS="mervask make_demo_data" scripts/build.sh
if [ -z "$data" ]; then
    data="$here/demo_data"
    build/make_demo_data "$data"
else
    for needed in Mervask_Text.eng Mervask_MM.eng data; do
        if ! find "$data" -maxdepth 1 -iname "$needed" | grep -q .; then
            echo "play.sh: warning: $data has no \"$needed\"; the game will not start or shows no pictures." >&2
        fi
    done
fi

cd "$data"
# The game runs as a child, so a SIGTERM, SIGINT or SIGHUP sent to this script alone (kill, a timeout, a
# closed terminal) reaches the game too: it ends the run normally, and its log is still looked at below.
"$here/build/mervask" "$@" &
game=$!
trap 'kill -TERM "$game" 2>/dev/null' TERM HUP
trap 'kill -INT "$game" 2>/dev/null' INT
# A signal cuts a wait short; the last wait returns the game's own exit code.
while wait "$game" 2>/dev/null; [ $? -gt 128 ] && kill -0 "$game" 2>/dev/null; do :; done
code=0
wait "$game" 2>/dev/null || code=$?
trap - TERM HUP INT
log="$data/status.txt"
# The game ends with exit code 0 even after a failed start (it logs why); its log tells.
errors=""
[ -f "$log" ] && errors=$(tr -d '\r' < "$log" | grep -E 'ERR:|Err:' || true)
if [ -n "$errors" ] || [ "$code" -ne 0 ]; then
    [ "$code" -ne 0 ] && echo "play.sh: the game ended with exit code $code." >&2
    if [ -n "$errors" ]; then
        echo "play.sh: the game logged errors:" >&2
        printf '%s\n' "$errors" >&2
    fi
    echo "play.sh: the whole log is $log" >&2
fi
# A start that failed is a failure for whoever runs this script, whatever the game's exit code.
if [ "$code" -eq 0 ] && printf '%s\n' "$errors" | grep -q 'ERR:Exited Mervask'; then
    code=1
fi
exit "$code"
