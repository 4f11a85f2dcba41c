#!/usr/bin/env bash
# Installs what is needed, builds and runs every test. Extra arguments go to the CMake configure step;
# $JOBS sets the job count of the build and of the tests.
set -eu
cd "$(dirname "$0")"
dir=${BUILD_DIR:-build}
scripts/deps.sh
if [ ! -x "$dir/mervask_tests" ]; then
    echo "test.sh: first build of the game, its tests and benchmarks; it takes a while (see README.md)."
fi
BUILD_DIR=$dir scripts/build.sh "$@"
cd "$dir"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure --timeout 300 -j"${JOBS:-$(nproc)}"
