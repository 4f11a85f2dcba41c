#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $BUILD_DIR) with the extra CMake flags given.
# $TARGETS limits the build to those targets (separated by blanks); $JOBS sets the job count.
set -eu
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
launcher=""
if command -v ccache >/dev/null; then
    # Paths under the checkout are hashed relative to it, so clones and work trees share the cache.
    # The settings travel in the launcher, so a later plain "cmake --build" uses them too. The
    # sloppiness lets ccache serve files compiled with the tests' precompiled header, which every build
    # makes anew.
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=1"
    launcher="$launcher;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;ccache"
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} $launcher "$@" >/dev/null
targets=""
for t in ${TARGETS:-}; do
    targets="$targets --target $t"
done
cmake --build "$dir" -j"${JOBS:-$(nproc)}" $targets
