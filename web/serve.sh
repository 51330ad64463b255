#!/usr/bin/env bash
# Serves the built page (web/build.sh) on 127.0.0.1 only: web/serve.sh [DIR [PORT]], by
# default out/web on port 8080. Stop it with Ctrl+C.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$root/out/web}")
port=${2:-8080}
if [[ ! -f "$dir/index.html" ]]; then
  echo "web/serve.sh: $dir has no index.html: build the page first with web/build.sh" >&2
  exit 1
fi
exec node "$root/web/serve.mjs" "$dir" "$port"
