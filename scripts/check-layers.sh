#!/usr/bin/env bash
# Fails when two folders of src/ include each other, directly or round a
# circle. The plain state structs the main window object owns (*_state.h) do
# not count: the form holds them, so every layer may see them.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A folder edge where
for d in src/*/; do d=${d%/}; folder[${d#src/}]=1; done

# One edge per pair of folders, with the first include that makes it.
while IFS= read -r hit; do
    file=${hit%%:*}
    from=${file#src/}; from=${from%%/*}
    target=$(sed -E 's/^[^"]*"([^"]+)".*/\1/' <<<"${hit#*:}")
    to=${target%%/*}
    [[ -n ${folder[$to]:-} && $to != "$from" && $target != *_state.h && $file != *_state.h ]] || continue
    if [[ -z ${where[$from>$to]:-} ]]; then
        where[$from>$to]="$file: $target"
        edge[$from]+=" $to"
    fi
done < <(grep -rE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' src/*/)

declare -A mark # 1 while on the path, 2 when done
trail=()
visit() {
    local f=$1 t i
    mark[$f]=1
    trail+=("$f")
    for t in ${edge[$f]:-}; do
        if [[ ${mark[$t]:-} == 1 ]]; then
            local ring=() on=0
            for i in "${trail[@]}"; do [[ $i == "$t" ]] && on=1; ((on)) && ring+=("$i"); done
            ring+=("$t")
            local shown=${ring[*]}
            echo "check-layers: folders of src/ include each other in a circle: ${shown// / -> }"
            for ((i = 0; i + 1 < ${#ring[@]}; i++)); do echo "  ${where[${ring[i]}>${ring[i+1]}]}"; done
            exit 1
        fi
        [[ -n ${mark[$t]:-} ]] || visit "$t"
    done
    unset 'trail[-1]'
    mark[$f]=2
}
for f in $(printf '%s\n' "${!folder[@]}" | sort); do
    [[ -n ${mark[$f]:-} ]] || visit "$f"
done
echo "check-layers: no circle of includes between the folders of src/"
