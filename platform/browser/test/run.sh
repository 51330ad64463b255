#!/usr/bin/env bash
# The browser test as CTest runs it. --setup builds the page into BUILD/site
# (platform/browser/build.sh, its objects kept in BUILD, its icons made in VUK's build folder)
# and installs playwright-core from the committed lock into BUILD/node when that lock changed;
# --run NAME runs the one run runs/NAME.mjs on what --setup made (its outputs in
# BUILD/test-output/NAME); --firefox NAME runs firefox/NAME.mjs in Debian's firefox-esr
# (its outputs in BUILD/test-output/firefox-NAME). With none, the set-up, then every
# Chromium run.
# Usage: platform/browser/test/run.sh BUILD VUK [--setup | --run NAME | --firefox NAME]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath -m "$1")
vuk=$(realpath "$2")
mode=${3:-}
node_dir="$build/node"

if [[ "$mode" != --run && "$mode" != --firefox ]]; then
  mkdir -p "$build"
  VUK_NATIVE_BUILD=$(dirname "$vuk") "$here/../build.sh" "$build/site" "$build" \
    >"$build/build.log" 2>&1 \
    || { cat "$build/build.log" >&2; echo "browser test: the page did not build" >&2; exit 1; }
  if ! cmp -s "$here/package-lock.json" "$node_dir/package-lock.json" \
     || [[ ! -d "$node_dir/node_modules/playwright-core" ]]; then
    mkdir -p "$node_dir"
    cp "$here/package.json" "$here/package-lock.json" "$node_dir/"
    # playwright-core and puppeteer-core have no install step (--ignore-scripts): no browser
    # is fetched, Debian's chromium and firefox-esr are used.
    (cd "$node_dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit \
       --no-fund --loglevel=error)
  fi
  [[ "$mode" == --setup ]] && exit 0
fi

run=()
out="$build/test-output"
if [[ "$mode" == --firefox ]]; then
  exec node "$here/firefox_test.mjs" --site "$build/site" --vuk "$vuk" \
    --modules "$node_dir/node_modules" --out "$out/firefox-$4" --run "$4"
fi
if [[ "$mode" == --run ]]; then
  run=(--run "$4")
  out="$out/$4"
fi
exec node "$here/browser_test.mjs" --site "$build/site" --vuk "$vuk" \
  --modules "$node_dir/node_modules" --out "$out" "${run[@]}"
