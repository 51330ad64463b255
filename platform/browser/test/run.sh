#!/usr/bin/env bash
# The browser test as CTest runs it: builds the page into BUILD/site (platform/browser/build.sh,
# its objects kept in BUILD, its icons made in VUK's build folder), installs playwright-core
# from the committed lock into BUILD/node when that lock changed, and runs TEST (by default
# browser_test.mjs; player_test.mjs is the lesson player's).
# Usage: platform/browser/test/run.sh BUILD VUK [TEST]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath -m "$1")
vuk=$(realpath "$2")
test=${3:-browser_test.mjs}

mkdir -p "$build"
VUK_NATIVE_BUILD=$(dirname "$vuk") "$here/../build.sh" "$build/site" "$build" \
  >"$build/build.log" 2>&1 \
  || { cat "$build/build.log" >&2; echo "browser test: the page did not build" >&2; exit 1; }

node_dir="$build/node"
if ! cmp -s "$here/package-lock.json" "$node_dir/package-lock.json" \
   || [[ ! -d "$node_dir/node_modules/playwright-core" ]]; then
  mkdir -p "$node_dir"
  cp "$here/package.json" "$here/package-lock.json" "$node_dir/"
  # playwright-core has no install step; no browser is fetched, Debian's chromium is used.
  (cd "$node_dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit \
     --no-fund --loglevel=error)
fi

exec node "$here/$test" --site "$build/site" --vuk "$vuk" \
  --modules "$node_dir/node_modules" --out "$build/test-output/${test%.mjs}"
