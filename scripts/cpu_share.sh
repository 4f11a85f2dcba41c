#!/usr/bin/env bash
# Runs the game headless on a fresh demo tree, lets it sit on the title picture, and prints the share of
# one CPU core it used over that time (user and system time over wall time). Measuring starts 3 s after
# the message loop, when the start-up videos have played.
#   scripts/cpu_share.sh [SECONDS]      default 10; BUILD_DIR names the build folder (default build)
set -eu
# shellcheck source=scripts/lib_probe.sh
. "$(dirname "$0")/lib_probe.sh"
seconds=${1:-10}
case $seconds in '' | *[!0-9]*)
    echo "usage: $0 [SECONDS]" >&2
    exit 2
    ;;
esac
probe_tree

cd "$tree"
probe_start_game
for _ in $(seq 100); do
    grep -q "Launching game loop" status.txt 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || {
        echo "the game ended during start-up; see its status.txt" >&2
        exit 1
    }
    sleep 0.1
done
grep -q "Launching game loop" status.txt || {
    echo "the game did not reach its message loop within 10 s" >&2
    exit 1
}

sleep 3
start_ticks=$(probe_cpu_ticks "$pid")
start_ns=$(date +%s%N)
sleep "$seconds"
end_ticks=$(probe_cpu_ticks "$pid")
end_ns=$(date +%s%N)
kill -TERM "$pid"
wait "$pid" || true
pid=

awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v ns=$((end_ns - start_ns)) 'BEGIN {
    wall = ns / 1e9
    printf "CPU share on the title: %.1f %% of one core (%.2f s of CPU in %.2f s)\n", 100 * t / hz / wall, t / hz, wall
}'
