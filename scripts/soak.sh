#!/usr/bin/env bash
# The long battle soak: random battles through the set-up screen in a Release
# build (where no battle tick may take over 200 ms) until the tick count is
# reached; prints battles, ticks, results and tick times at p50, p99 and max.
# A failing battle is printed with its seed; replay it alone with
#   build/soak/bin/hx_battle_soak --replay SEED
#
#   scripts/soak.sh [TICKS [SEED]]   (default 500000 ticks, seed 1)
#   extra flags for the soak program go in SOAK_FLAGS (e.g. --keep-going)
set -euo pipefail
cd "$(dirname "$0")/.."
ticks=${1:-500000}
seed=${2:-1}
build=${HX_SOAK_BUILD:-build/soak}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target hx_battle_soak >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# shellcheck disable=SC2086
exec "$build/bin/hx_battle_soak" --seed "$seed" --ticks "$ticks" ${SOAK_FLAGS:-}
