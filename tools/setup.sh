#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing: with
# apt-get as root, through sudo otherwise; where neither can be used it says what to run.
set -euo pipefail

packages=(
  g++ cmake make pkg-config gzip
  libgtest-dev libbenchmark-dev libpng-dev libgif-dev zlib1g-dev libisal-dev
  console-data gettext
  libsdl2-dev libx11-dev dpkg-dev
)
# The test command needs a few more (set VUK_SETUP_TESTS=1).
if [[ "${VUK_SETUP_TESTS:-0}" == 1 ]]; then
  packages+=(xvfb xdotool)
  # The package test: lintian, the desktop entry's and the AppStream metainfo's validators,
  # man to render the manual page.
  packages+=(lintian desktop-file-utils man-db appstream)
  # The sanitizer build and the fuzzers (tools/sanitize.sh): clang and its runtimes.
  packages+=(clang-14 libclang-rt-14-dev)
  # The web page (Emscripten) and its browser test (chromium, node and npm for
  # playwright-core, which platform/browser/test/run.sh installs into the build folder). A
  # node that came with its own npm is used as it is.
  packages+=(emscripten chromium)
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi
# bench/run needs a few more (set VUK_SETUP_BENCH=1): hyperfine and GNU time for the whole
# runs, Python for the table, Xvfb for the window's figures.
if [[ "${VUK_SETUP_BENCH:-0}" == 1 ]]; then
  packages+=(hyperfine time python3 xvfb)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

line="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"
echo "vuk: installing the Debian packages ${missing[*]}" >&2
if [[ $(id -u) -eq 0 ]]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "vuk: these Debian packages are missing and neither root nor sudo is available." >&2
  echo "vuk: as root, run: $line" >&2
  exit 1
fi
