#!/usr/bin/env bash
# Copies the README's pictures under docs/ from the reference pictures of the suggested run
# (tests/reference; tools/record_reference.sh records them): the introduction, the last
# position of each waiting sweep and the final picture. The reference test checks that they
# agree. The GIF of the whole run (docs/suggested-run.gif) is made by a headless run of
# examples/suggested.keys, and the first page of a worksheet (docs/worksheet/first-page.png)
# by a headless lesson with --worksheet, rendered by poppler's pdftoppm; VUK=path uses that
# vuk instead of building build/vuk.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mkdir -p "$root/docs"
for name in introduction fixed-centrode moving-centrode ellipsograph; do
  cp "$root/tests/reference/$name.png" "$root/docs/$name.png"
done

vuk="$("$root/tools/vuk_binary.sh")"
"$vuk" --headless --keys-file "$root/examples/suggested.keys" --gif "$root/docs/suggested-run.gif"
sheet="$(mktemp -d)"
trap 'rm -rf "$sheet"' EXIT
"$vuk" --headless --lesson 200,60,5,100 --worksheet "$sheet/sheet.pdf" \
  --worksheet-at base-40,rulletta-10,ellissografo-52,end
pdftoppm -r 75 -png -f 1 -l 1 -singlefile "$sheet/sheet.pdf" "$sheet/page"
cp "$sheet/page.png" "$root/docs/worksheet/first-page.png"
echo "make_pictures: docs/introduction.png, fixed-centrode.png, moving-centrode.png," \
  "ellipsograph.png, suggested-run.gif, worksheet/first-page.png"
