#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $BUILD_DIR) with the extra CMake flags given.
set -eu
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
launcher=""
if command -v ccache >/dev/null; then
    # Paths under the checkout are hashed relative to it, so clones and work trees share the cache.
    # The settings travel in the launcher, so a later plain "cmake --build" uses them too.
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=1;ccache"
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} $launcher "$@" >/dev/null
cmake --build "$dir" -j"${JOBS:-$(nproc)}"
