#!/usr/bin/env bash
# Builds the libFuzzer targets with Debian's clang in a build folder of their own ($BUILD_DIR, default
# build-fuzz) and runs each for $FUZZ_SECONDS seconds (default 20) from the demo files as its corpus,
# $JOBS targets at a time (default: the processors the run may use). Corpora stay in
# $BUILD_DIR/corpus/<target>; a crash leaves its input in $BUILD_DIR/crashes and fails the run. Each
# target's closing figures are printed: executions, executions per second, corpus size.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh
if ! command -v clang++ >/dev/null; then
    sudo_=""
    [ "$(id -u)" = 0 ] || sudo_=sudo
    export DEBIAN_FRONTEND=noninteractive
    $sudo_ apt-get update -qq
    $sudo_ apt-get install -y -qq clang
fi
dir=${BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-20}
jobs=${JOBS:-$(nproc)}
# Only the targets and the demo tree are built (not the game's executable). Every file of the game is
# linked into them through the demo writers, so the build compiles the whole tree a third time. Line
# tables instead of full debug information still give stack traces with file and line; -O2 stays (at -O1
# the build took 4 % less time but the targets ran a quarter fewer inputs). The demo tree is written once
# into $dir/demo_data; each target copies it (MERVASK_DEMO_TREE) and cuts its seeds from it.
targets="demo_data"
for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    targets="$targets fuzz_$name"
done
CXX=clang++ CC=clang BUILD_DIR=$dir TARGETS=$targets JOBS=$jobs scripts/build.sh -DCMAKE_CXX_COMPILER=clang++ \
    -DBUILD_FUZZ=ON -DBUILD_TESTS=OFF -DBUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG"
# The targets work in folders of their own: every path handed to them is absolute.
dir=$(cd "$dir" && pwd)
mkdir -p "$dir/crashes" "$dir/flogs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MERVASK_DEMO_TREE="$dir/demo_data"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One target runs on one core, so $jobs of them run side by side, each for its full time; their
# figures are printed in name order once all have ended.
run_target() {
    local target=$1 name corpus log result runs speed
    name=$(basename "$target")
    name=${name#fuzz_}
    corpus="$dir/corpus/$name"
    mkdir -p "$corpus"
    log="$dir/flogs/$name.log"
    # The target writes its seeds from the demo tree into the corpus folder before the corpus is read.
    if MERVASK_FUZZ_SEEDS="$corpus" "$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$dir/crashes/$name-" "$corpus" >"$log" 2>&1; then
        result=ok
    else
        result=FAILED
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    echo "fuzz $name: $result, ${runs:-0} executions (${speed:-0}/s), $(ls "$corpus" | wc -l) corpus files" \
        >"$dir/flogs/$name.result"
}
rm -f "$dir"/flogs/*.result
for target in "$dir"/fuzz_*; do
    [ -x "$target" ] || continue
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    run_target "$target" &
done
wait
failed=0
for result in "$dir"/flogs/*.result; do
    [ -e "$result" ] || continue
    if grep -q ': FAILED,' "$result"; then
        failed=1
        tail -40 "${result%.result}.log"
    fi
    cat "$result"
done
exit $failed
