#!/usr/bin/env bash
# Installs what is needed, builds and runs every test. Extra arguments go to the CMake configure step.
set -eu
cd "$(dirname "$0")"
scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build} scripts/build.sh "$@"
cd "${BUILD_DIR:-build}"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure --timeout 300 -j"$(nproc)"
