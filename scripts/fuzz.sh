#!/usr/bin/env bash
# Runs the fuzz targets side by side for a while: on the committed seeds, the
# inputs that once broke a reader (fuzz/regressions) and seeds taken from the
# generated game data. Fails when a target finds a crash, a leak or an input
# slower than 2 s; the input is kept under build/fuzz/artifacts/.
# With -k a target goes on after a fault (in a forked worker) and the faults
# are counted, to see everything a long run finds.
#
#   scripts/fuzz.sh [-m MINUTES | -s SECONDS] [-k] [TARGET...]   (default 10 minutes, all)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
keepgoing=()
while getopts "m:s:k" opt; do
    case $opt in
    m) seconds=$((OPTARG * 60)) ;;
    s) seconds=$OPTARG ;;
    k) keepgoing=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1) ;;
    *) echo "usage: $0 [-m MINUTES | -s SECONDS] [-k] [TARGET...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

all=(fuzz_text_reader fuzz_ship_file fuzz_scenario fuzz_user_files fuzz_panel fuzz_picture)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

build=${HX_FUZZ_BUILD:-build/fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHX_BUILD_FUZZ=ON -DHX_BUILD_TESTS=OFF -DHX_BUILD_BENCH=OFF >/dev/null
# The data generator runs instrumented too; fontconfig keeps its caches.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" --target fuzzers gamedata >/dev/null

# Seeds from the generated data, copied so that no run can touch the data.
game=$build/game
seeds=$build/seeds
mkdir -p "$seeds"/{fuzz_text_reader,fuzz_ship_file,fuzz_scenario,fuzz_user_files,fuzz_panel,fuzz_picture}
cp "$game"/data/game/*/*.dat "$seeds/fuzz_ship_file/" 2>/dev/null || true
for f in "$game"/data/game/*/*.dat "$game"/data/game/*/*.txt; do
    cp "$f" "$seeds/fuzz_text_reader/$(basename "$(dirname "$f")")_$(basename "$f")"
done
cp "$game"/data/game/interface/panel.txt "$seeds/fuzz_panel/" 2>/dev/null || true
find "$game/data" \( -name '*.bmp' -o -name '*.jpg' \) -size -24k -exec cp {} "$seeds/fuzz_picture/" \;
# The last-user file earlier builds shipped: nobody, credits in order 0.
printf '\001\r\n0\r\n' >"$seeds/fuzz_user_files/shipped_last_dt"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

logs=$build/logs
mkdir -p "$logs"
run() {
    local t=$1
    local work=$build/corpus/$t artifacts=$build/artifacts/$t dict=()
    [ -f fuzz/dict/"$t".dict ] && dict=(-dict=fuzz/dict/"$t".dict)
    rm -rf "$artifacts"
    mkdir -p "$work" "$artifacts" fuzz/corpus/"$t" fuzz/regressions/"$t"
    # The creators file reader reports each skipped line: keep the log short.
    set +e
    "$build/fuzz/$t" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2560 -print_final_stats=1 \
        "${keepgoing[@]}" "${dict[@]}" -artifact_prefix="$artifacts/" "$work" fuzz/corpus/"$t" fuzz/regressions/"$t" "$seeds/$t" 2>&1 |
        grep -av '^Helix Reach: ' >"$logs/$t.log"
    local rc=${PIPESTATUS[0]}
    set -e
    echo "$rc" >"$logs/$t.rc"
}

echo "fuzzing ${targets[*]} for $seconds s each, side by side"
for t in "${targets[@]}"; do run "$t" & done
wait

failed=0
printf '%-18s %-8s %12s %8s %8s %8s %8s\n' target result execs cov ft corpus faults
for t in "${targets[@]}"; do
    log=$logs/$t.log
    rc=$(cat "$logs/$t.rc")
    execs=$(grep -ao 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}' || true)
    [ -n "$execs" ] || execs=$(grep -aoE '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)
    faults=$(find "$build/artifacts/$t" -type f 2>/dev/null | wc -l)
    cov=$(grep -aoE 'cov: [0-9]+' "$log" | tail -1 | awk '{print $2}' || true)
    ft=$(grep -aoE 'ft: [0-9]+' "$log" | tail -1 | awk '{print $2}' || true)
    corp=$(grep -aoE 'corp: [0-9]+' "$log" | tail -1 | awk '{print $2}' || true)
    result=ok
    if [ "$rc" -ne 0 ]; then
        result=FAILED
        failed=1
    fi
    printf '%-18s %-8s %12s %8s %8s %8s %8s\n' "$t" "$result" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$faults"
done
for t in "${targets[@]}"; do
    if [ "$(cat "$logs/$t.rc")" -ne 0 ]; then
        echo "---- $t failed; its log ends:"
        grep -aE 'ERROR|SUMMARY|Test unit written|ALARM|==[0-9]+==|#[0-9]+ 0x' "$logs/$t.log" | head -40
    fi
done
exit $failed
