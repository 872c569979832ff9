#!/usr/bin/env bash
# Builds everything with sanitizers (installing what is missing) and runs the
# whole test suite headless (the battle soak and the kill test among it), then
# a short run of every fuzz target in a clang build of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
# The folders of src/ are layers; no two may include each other.
scripts/check-layers.sh
scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHX_SANITIZE=ON >/dev/null
cmake --build build/test
# Third-party libraries (fontconfig, SDL) keep caches until exit; leaks of our
# own objects are caught by the tests' own checks instead.
status=0
(
    export ASAN_OPTIONS=detect_leaks=0
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    ctest --test-dir build/test --output-on-failure -j"$(nproc)"
) || status=1
# Each reader fuzzed for 25 s; a crash, a leak or an input slower than 2 s fails.
scripts/fuzz.sh -s 25 || status=1
exit $status
