#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a few seconds, each seeded from
# the default data in that build's run folder (the arena target, whose input
# is keys, from the key scripts of the replay tests; the sound and picture
# targets also from the files fuzz_seeds writes). A fault's input is kept in
# BUILD_DIR/fuzz/ (crash-*, timeout-*, oom-*) and its report printed.
#   fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-4}
dat=$build/run/dat
source=$(cd "$(dirname "$0")/.." && pwd)
replays=$source/tests/replays
# The system libraries' own leaks, as the sanitizer build's tests see them.
export LSAN_OPTIONS="suppressions=$source/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
crafted=$build/fuzz/seeds
"$build/fuzz/fuzz_seeds" "$crafted"
declare -A seeds=(
  [area_rows]="$dat/csv/field*.csv"
  [enemy_list]="$dat/csv/honban/*.csv"
  [map_segments]="$dat/mapdat/*.txt"
  [block_map]="$dat/blockmat/*.txt"
  [story_script]="$dat/csv/[0-9]_*.csv"
  [picture]="$dat/img/enemy/*.png $dat/img/stage1/*.jpg $crafted/picture/*"
  [sound]="$dat/se/*.wav $crafted/sound/*"
  [replay_script]="$replays/*.txt"
  [sound_device]="$dat/se/*.wav $dat/bgm/ttl_0.ogg $dat/bgm/boss_0.ogg $crafted/sound/*"
  [arena]="$replays/*.txt"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for reader in $(printf '%s\n' "${!seeds[@]}" | sort); do
  mkdir "$work/$reader"
  # The seed globs are meant to expand here.
  # shellcheck disable=SC2086
  cp ${seeds[$reader]} "$work/$reader/"
  if "$build/fuzz/fuzz_$reader" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
       -artifact_prefix="$build/fuzz/" "$work/$reader" > "$work/$reader.log" 2>&1; then
    echo "fuzz_$reader: $(grep -o 'Done [0-9]* runs' "$work/$reader.log" || echo done)"
  else
    echo "fuzz_$reader found a fault:"
    tail -n 40 "$work/$reader.log"
    status=1
  fi
done
exit $status
