#!/usr/bin/env bash
# Installs what is needed, builds the game (release) and starts it.
# Extra arguments go to the game, e.g. scripts/run.sh --scene B1 --random-deal
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIPEAKS_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target tripeaks
exec "$BUILD/tripeaks" "$@"
