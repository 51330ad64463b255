#!/usr/bin/env bash
# Makes the README's pictures from one headless run with the suggested values: the
# introduction, the last position of each waiting sweep and the final picture, under docs/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
vuk="${VUK:-}"  # a vuk binary to use instead of building one
if [[ -z "$vuk" ]]; then
  [[ -f "$build/CMakeCache.txt" ]] || cmake -S "$root" -B "$build" >/dev/null
  cmake --build "$build" -j8 --target vuk >/dev/null
  vuk="$build/vuk"
fi

# YA = 200, XB = 60, STEP = 5: one key for the introduction, 126 + 63 for the two sweeps,
# then AP = 100. That makes 1 + 126 + 63 waits and the final shot.
keys=$'x200\n60\n5\n'
for _ in $(seq 189); do keys+='{Enter}'; done
keys+=$'100\n'

shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
"$vuk" --headless --keys "$keys" --shots "$shots"
count=$(find "$shots" -name '*.png' | wc -l)
if [[ "$count" -ne 191 ]]; then
  echo "make_pictures: expected 191 shots, the run wrote $count" >&2
  exit 1
fi

mkdir -p "$root/docs"
cp "$shots/0001.png" "$root/docs/introduction.png"     # the introduction page
cp "$shots/0127.png" "$root/docs/fixed-centrode.png"   # the last position of the base
cp "$shots/0190.png" "$root/docs/moving-centrode.png"  # the last position of the rulletta
cp "$shots/0191.png" "$root/docs/ellipsograph.png"     # the final picture
echo "make_pictures: docs/introduction.png, fixed-centrode.png, moving-centrode.png, ellipsograph.png"
