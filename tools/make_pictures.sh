#!/usr/bin/env bash
# Copies the README's pictures under docs/ from the reference pictures of the suggested run
# (tests/reference; tools/record_reference.sh records them): the introduction, the last
# position of each waiting sweep and the final picture. The reference test checks that they
# agree.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mkdir -p "$root/docs"
for name in introduction fixed-centrode moving-centrode ellipsograph; do
  cp "$root/tests/reference/$name.png" "$root/docs/$name.png"
done
echo "make_pictures: docs/introduction.png, fixed-centrode.png, moving-centrode.png, ellipsograph.png"
