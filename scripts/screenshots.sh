#!/usr/bin/env bash
# Makes the pictures the software-centre entry lists (packaging/tripeaks.metainfo.xml.in)
# from a build, to be served from the home page's /screenshots folder:
#   scripts/screenshots.sh [BUILD] [OUT]      (default build/release, build/release/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/release}
OUT=${2:-$BUILD/screenshots}
[ -x "$BUILD/tripeaks" ] || { echo "screenshots: no game built in $BUILD" >&2; exit 1; }
mkdir -p "$OUT"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shot() {  # NAME PREFS ARGS...: one headless run at 1280x720 ending in OUT/NAME.png
  local name=$1 prefs=$2
  shift 2
  if ! "$BUILD/tripeaks" --headless --size 1280x720 --prefs-dir "$prefs" "$@" \
       --screenshot "$OUT/$name.png" >"$work/$name.log" 2>&1; then
    cat "$work/$name.log"
    echo "screenshots: the $name run failed" >&2
    exit 1
  fi
  echo "screenshots: $OUT/$name.png"
}

# A deal on the first world, the tutorial closed and the cards dealt.
printf 'frames 30\nkey Escape\nframes 150\n' >"$work/board.txt"
shot board "$work/board-prefs" --scene B1 --seed 7 --script "$work/board.txt"
shot title "$work/title-prefs" --scene TitleScene --frames 60
# A player's statistics after some deals.
mkdir -p "$work/stats-prefs"
history="1:W:1250:93;1:L:40:201;1:W:980:120;2:W:1510:88;1:W:1105:101;2:L:210:240;2:W:1330:97"
history+=";3:W:1620:84;3:L:90:260;1:W:1400:79;2:W:1290:91;3:W:1750:76"
printf '{"version": 1, "values": {"resultHistory": {"t": "s", "v": "%s"}}}\n' "$history" \
  >"$work/stats-prefs/prefs.json"
shot statistics "$work/stats-prefs" --scene StatisticsScene --frames 60
