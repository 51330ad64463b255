#!/usr/bin/env bash
# Builds the web page into a folder that any static web server can serve (index.html,
# page.css, load.js, vuk.js, vuk.wasm, the first page's picture, sw.js,
# manifest.webmanifest and its icons):
# platform/browser/build.sh [OUT_DIR [BUILD_DIR]], by default out/web and build/web.
# VUK_NATIVE_BUILD names a native build folder to make the icons in (by default
# BUILD_DIR/native).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(realpath -m "${1:-$root/out/web}")
build=$(realpath -m "${2:-$root/build/web}")

# Emscripten's JavaScript tools find their modules (acorn) in Debian's folder.
export NODE_PATH=/usr/share/nodejs
if ! command -v emcmake >/dev/null; then
  echo "platform/browser/build.sh: emcmake not found: install the Debian package emscripten" >&2
  echo "platform/browser/build.sh: (VUK_SETUP_TESTS=1 tools/setup.sh installs it)" >&2
  exit 1
fi

# Debian's Emscripten ships its libraries prebuilt in a frozen cache. If that cache lacks
# what this build links, the libraries are built once into a cache inside the build folder.
mkdir -p "$build"
probe="$build/cache-probe"
mkdir -p "$probe"
printf 'int main() { return 0; }\n' >"$probe/probe.cpp"
if ! em++ -fexceptions -sASYNCIFY "$probe/probe.cpp" -o "$probe/probe.js" \
     >"$probe/log" 2>&1; then
  echo "platform/browser/build.sh: the system's Emscripten cache cannot be used; building one in $build" >&2
  export EM_CACHE="$build/em-cache" EM_FROZEN_CACHE=
fi

# The page's icons are the program's own, made by the native build (its final picture run
# headless): the build in VUK_NATIVE_BUILD when given, else one made in the build folder.
# The same build makes vuk_texts, which checks and compiles the language files for the page.
native=$(realpath -m "${VUK_NATIVE_BUILD:-$build/native}")
if [[ ! -f "$native/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$native" -DVUK_WERROR=ON -DVUK_TESTS=OFF -DVUK_WINDOW=OFF \
    >"$build/native.log" 2>&1 \
    || { cat "$build/native.log" >&2; exit 1; }
else
  # (configured again with its own options: a target added since must be known to it)
  cmake "$native" >"$build/native.log" 2>&1 || { cat "$build/native.log" >&2; exit 1; }
fi
cmake --build "$native" -j"${VUK_JOBS:-8}" --target vuk_icon vuk_texts vuk_first_page \
  >>"$build/native.log" 2>&1 \
  || { cat "$build/native.log" >&2
       echo "platform/browser/build.sh: the icons, the texts' tool or the first page were not made" >&2
       exit 1; }

emcmake cmake -S "$root" -B "$build/cmake" -DVUK_WEB_OUT="$out" -DVUK_WERROR=ON \
  -DVUK_WEB_ICONS="$native/packaging/icons" -DVUK_TEXTS_TOOL="$native/vuk_texts" \
  -DVUK_WEB_FIRST_PAGE="$native/platform/browser/first-page.png" \
  -DCMAKE_BUILD_TYPE=Release -DVUK_TESTS=OFF >"$build/configure.log" 2>&1 \
  || { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build/cmake" -j"${VUK_JOBS:-8}" --target vuk
echo "platform/browser/build.sh: the page is in $out"
