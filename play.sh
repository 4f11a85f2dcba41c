#!/usr/bin/env bash
# Installs what is needed, builds, writes the demo data tree and starts the game from it.
# MERVASK_DATA names another data tree (for example an original one) to start from instead.
set -eu
cd "$(dirname "$0")"
scripts/deps.sh
BUILD_DIR=build scripts/build.sh
demo="$PWD/demo_data"
build/make_demo_data "$demo"
data=${MERVASK_DATA:-$demo}
cd "$data"
exec "$OLDPWD/build/mervask" "$@"
