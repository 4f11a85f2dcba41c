#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the headless runs need; quick when they are there.
set -eu
pkgs="g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libavformat-dev libavcodec-dev
libswscale-dev libswresample-dev libavutil-dev libstorm-dev libgtest-dev libgmock-dev libbenchmark-dev
libfreetype-dev fonts-dejavu-core xvfb xauth ccache"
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
