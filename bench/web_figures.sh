#!/usr/bin/env bash
# The web page's figures (sizes, start time, CPU at a key wait) in Debian's chromium: builds
# the page into build-web-bench (platform/browser/build.sh), installs playwright-core there
# from the browser test's lock, then measures. Usage: bench/web_figures.sh [RUNS [JSON]]
# (JSON: a file that gets the figures with targets too, for bench/run's table)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-web-bench
platform/browser/build.sh "$build/site" "$build" >/dev/null
# The player's figures as the same WebAssembly in Node.js (platform/browser/CMakeLists.txt).
NODE_PATH=/usr/share/nodejs cmake --build "$build/cmake" --target vuk_moments_node >/dev/null
if ! cmp -s platform/browser/test/package-lock.json "$build/node/package-lock.json" \
   || [[ ! -d "$build/node/node_modules/playwright-core" ]]; then
  mkdir -p "$build/node"
  cp platform/browser/test/package.json platform/browser/test/package-lock.json "$build/node/"
  (cd "$build/node" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit \
     --no-fund --loglevel=error)
fi
exec node bench/web_figures.mjs --site "$build/site" --modules "$build/node/node_modules" \
  --runs "${1:-5}" --node "$build/cmake/bench/vuk_moments_node.js" ${2:+--json "$2"}
