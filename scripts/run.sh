#!/usr/bin/env bash
# Builds the game (installing what is missing) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHX_BUILD_TESTS=OFF -DHX_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target helixreach creatorhash
exec build/release/game/helixreach
