#!/usr/bin/env bash
# Prints the path of the vuk the tools run: $VUK when it is set, otherwise build/vuk, built
# (and the build folder configured) first.
set -euo pipefail

if [[ -n "${VUK:-}" ]]; then
  echo "$VUK"
  exit 0
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
[[ -f "$build/CMakeCache.txt" ]] || cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j4 --target vuk >/dev/null
echo "$build/vuk"
