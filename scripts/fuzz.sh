#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ (or $FUZZ_BUILD_DIR), seeds each with
# the demo data tree's files of its reader and with the seeds it writes itself, and runs each for
# $FUZZ_SECONDS seconds (default 30), $FUZZ_JOBS at a time (default: $JOBS, else the processor count).
# Prints the executions each reached; fails on the first crash, leak or time-out, with the input that
# caused it kept under the build folder's "crashes".
# Arguments: the targets to run (default: all of them).
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh fuzz
dir=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-30}
jobs=${FUZZ_JOBS:-${JOBS:-$(nproc)}}
BUILD_DIR=$dir BUILD_TYPE=RelWithDebInfo scripts/build.sh -DCMAKE_CXX_COMPILER=clang++ \
    -DBUILD_FUZZ=ON -DBUILD_TESTS=OFF -DBUILD_BENCH=OFF -DWARNINGS_AS_ERRORS=ON

dir=$(cd "$dir" && pwd) # the targets work in a folder of their own

# Seeds: the demo tree this build wrote with its own writers.
demo="$dir/demo_data"
rm -rf "$dir/seeds"
mkdir -p "$dir/crashes" "$dir/logs"
seed_dir() {
    mkdir -p "$dir/seeds/$1"
    echo "$dir/seeds/$1"
}
cp "$demo/Mervask_Text.eng" "$(seed_dir text_file)/"
cp "$demo/Mervask_MM.eng" "$(seed_dir message_file)/"
cp "$demo"/*odel_*.txt "$demo/trade_recommends.txt" "$(seed_dir model_files)/"
cp "$demo/campaign.txt" "$(seed_dir campaign)/"
head -c "$(grep -oE 'CAMPAIGN_PROFILE_SIZE = [0-9]+' scenario/campaign.h | grep -oE '[0-9]+$')" /dev/zero \
    > "$(seed_dir campaign)/profile.dat"
cp "$demo/Mervask.ini" "$(seed_dir settings)/"
cp "$demo/dialog.loc" "$(seed_dir layout_overrides)/"
# Sprite archives: index length, slot and pixel format before the index and pixel files, for the
# start-up archives (each needs its own slot) that are small enough to keep the fuzzer quick.
byte() { printf "\\$(printf '%03o' "$1")"; }
slot=0
for name in Mervask_Unloaded SprMain Hyksos Mervask_General Mervask_Terrain Pyramid SPHINX1A SPHINX1B \
    SPHINX1C SPHINX1D SPHINX_EXTRA TEMPLE_NILE empire SprAmbient Mervask_Fonts Egyptian; do
    index="$demo/data/$name.kx3"
    pixels="$demo/data/$name.555"
    n=$(stat -c %s "$index")
    if [ $((n + $(stat -c %s "$pixels"))) -le 2000000 ]; then
        for format in 0 1; do
            { byte $((n & 255)); byte $((n >> 8 & 255)); byte $((n >> 16 & 255)); byte $((n >> 24 & 255))
              byte $slot; byte $format; byte 0; byte 0; cat "$index" "$pixels"; } \
                > "$(seed_dir sprite_archive)/$name.$format"
        done
    fi
    slot=$((slot + 1))
done

targets=${*:-$(cd "$dir" && ls fuzz_* | sed 's/^fuzz_//')}
# Every target may add seeds of its own, made with the game's writers, to the folder MERVASK_FUZZ_SEEDS
# names (the settings records, compressed chunks, files the demo tree does not hold); a target with
# neither starts from nothing.
for t in $targets; do
    [ -x "$dir/fuzz_$t" ] || { echo "fuzz.sh: there is no target fuzz_$t" >&2; exit 1; }
    MERVASK_FUZZ_SEEDS="$(seed_dir "$t")" "$dir/fuzz_$t" -runs=0 >"$dir/logs/$t.seeds.log" 2>&1 || {
        echo "fuzz.sh: fuzz_$t failed while writing its seeds; see $dir/logs/$t.seeds.log" >&2
        exit 1
    }
done
run() {
    local t=$1 rc=0
    mkdir -p "$dir/corpus/$t"
    # New inputs go to the corpus folder; the seeds stay as written.
    "$dir/fuzz_$t" "$dir/corpus/$t" "$dir/seeds/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$dir/crashes/$t-" >"$dir/logs/$t.log" 2>&1 || rc=$?
    echo "$rc" >"$dir/logs/$t.rc"
}
running=0
for t in $targets; do
    rm -f "$dir/logs/$t.rc"
    run "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait
failed=""
for t in $targets; do
    [ "$(cat "$dir/logs/$t.rc" 2>/dev/null)" = 0 ] || failed="$failed $t"
done
for t in $targets; do
    runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$dir/logs/$t.log" | grep -oE '[0-9]+$' || echo "?")
    cov=$(grep -oE 'cov: [0-9]+' "$dir/logs/$t.log" | tail -1 || true)
    printf '%-18s %10s executions in %ss  %s\n' "$t" "$runs" "$seconds" "$cov"
done
if [ -n "$failed" ]; then
    for t in $failed; do
        echo "== fuzz_$t failed; its log ($dir/logs/$t.log) ends:" >&2
        tail -40 "$dir/logs/$t.log" >&2
    done
    echo "fuzz.sh: failed:$failed; the inputs are in $dir/crashes" >&2
    exit 1
fi
