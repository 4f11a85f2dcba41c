#!/usr/bin/env bash
# Starts the game headless on a fresh demo tree RUNS times and prints, for each start, the milliseconds
# from the launch of the process to the "OK :Launching game loop." line of its status.txt (every start-up
# step before the message loop: settings, texts, window, the sixteen sprite archives, the model files, the
# sound engine) and the CPU time the process had used by then (user and system, in clock ticks of the
# system, so to about 10 ms), then their medians. The game is ended after each start.
#   scripts/startup_time.sh [RUNS]      default 5; BUILD_DIR names the build folder (default build)
set -eu
# shellcheck source=scripts/lib_probe.sh
. "$(dirname "$0")/lib_probe.sh"
runs=${1:-5}
case $runs in '' | *[!0-9]* | 0)
    echo "usage: $0 [RUNS]" >&2
    exit 2
    ;;
esac
probe_tree
cd "$tree"

# Microseconds since the epoch, without starting a process ($EPOCHREALTIME is bash's own).
now_us() {
    local t=${EPOCHREALTIME/[.,]/}
    echo $((10#$t))
}

# User plus system time of the process in milliseconds.
cpu_ms() {
    local ticks
    ticks=$(probe_cpu_ticks "$1") || return 1
    echo $((ticks * 1000 / hz))
}

times=()
cpus=()
for run in $(seq "$runs"); do
    rm -f status.txt
    start=$(now_us)
    probe_start_game
    reached=
    # Polled every millisecond or so, for at most 20 s; the file is read by the shell itself.
    for _ in $(seq 20000); do
        if [ -f status.txt ] && [[ $(<status.txt) == *"OK :Launching game loop."* ]]; then
            reached=$(now_us)
            cpu=$(cpu_ms "$pid") || cpu=0
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.001
    done
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
    [ -n "$reached" ] || {
        echo "start $run did not reach the message loop; see its status.txt:" >&2
        cat status.txt >&2 || true
        exit 1
    }
    ms=$(((reached - start) / 1000))
    times+=("$ms")
    cpus+=("$cpu")
    echo "start $run: $ms ms to the game loop ($cpu ms of CPU)"
done
median() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
echo "median of $runs starts: $(median "${times[@]}") ms from start to the game loop ($(median "${cpus[@]}") ms of CPU)"
