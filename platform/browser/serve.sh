#!/usr/bin/env bash
# Serves the built page (platform/browser/build.sh) on 127.0.0.1 only: platform/browser/serve.sh [DIR [PORT]], by
# default out/web on port 8080. Stop it with Ctrl+C.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dir=$(realpath -m "${1:-$root/out/web}")
port=${2:-8080}
if [[ ! -f "$dir/index.html" ]]; then
  echo "platform/browser/serve.sh: $dir has no index.html: build the page first with platform/browser/build.sh" >&2
  exit 1
fi
exec node "$here/serve.mjs" "$dir" "$port"
