#!/usr/bin/env bash
# Plays one replay with one seed through each zeruka-replay given, in turn,
# and fails unless every run gives the same trace. The first is also run
# drawing every frame: rasterising must not change what the game does.
#   same_trace.sh INPUT FRAMES REPLAY [REPLAY...]
set -euo pipefail
input=$(realpath "$1") frames=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {   # replay, trace file, more options
    "$1" --input "$input" --frames "$frames" --seed 20 --trace "$2" "${@:3}"
}
run "$1" "$work/drawn.txt"
n=0
for replay in "$@"; do
    n=$((n + 1))
    run "$replay" "$work/$n.txt" --record-only
    if ! cmp -s "$work/drawn.txt" "$work/$n.txt"; then
        echo "trace of $replay (record-only, run $n) differs from the drawn run:"
        diff "$work/drawn.txt" "$work/$n.txt" | head -4
        exit 1
    fi
done
echo "same trace in $((n + 1)) runs of $frames frames"
