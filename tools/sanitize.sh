#!/usr/bin/env bash
# The whole test suite once more, built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (the first report fails the run), with the fuzzers' short runs:
# the last step of ./test. Builds in build-sanitize/ (or $VUK_SANITIZE_BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VUK_SANITIZE_BUILD:-build-sanitize}
jobs=${VUK_JOBS:-$(nproc)}

# The flags are the build's own (VUK_SANITIZE, cmake/vuk.cmake), the options sanitizer_env.sh's.
CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUK_WERROR=ON \
  -DVUK_FUZZ=ON -DVUK_SANITIZE=ON
cmake --build "$build" -j"$jobs"

source tools/sanitizer_env.sh
# The browser page runs on its own build (Emscripten), which the first step has tested.
ctest --test-dir "$build" --output-on-failure -j"$jobs" -LE browser -E '^browser_page_setup$'
