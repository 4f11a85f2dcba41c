#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the headless runs need; quick when they are there.
# With the argument "fuzz", also clang and the libFuzzer runtime (scripts/fuzz.sh).
set -eu
pkgs="g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libavformat-dev libavcodec-dev
libswscale-dev libswresample-dev libavutil-dev libstorm-dev libgtest-dev libgmock-dev libbenchmark-dev
libfreetype-dev fonts-dejavu-core xvfb xauth ccache"
if [ "${1:-}" = fuzz ]; then
    pkgs="$pkgs clang libclang-rt-dev"
fi
missing=""
for p in $pkgs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
sudo_=""
[ "$(id -u)" = 0 ] || sudo_=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo_ apt-get update -qq
$sudo_ apt-get install -y -qq $missing
