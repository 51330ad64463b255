#!/usr/bin/env bash
# The whole test suite once more, built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (the first report fails the run), with the fuzzers' short runs:
# the last step of ./test. Builds in build-sanitize/ (or $VUK_SANITIZE_BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VUK_SANITIZE_BUILD:-build-sanitize}
jobs=${VUK_JOBS:-$(nproc)}

# The standard library checks its subscripts too: a pixel below the page is caught there,
# where it would still land inside the display's memory, out of AddressSanitizer's sight.
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
flags+=" -D_GLIBCXX_ASSERTIONS"
CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUK_WERROR=ON \
  -DVUK_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags"
cmake --build "$build" -j"$jobs"

# A sanitizer report exits with 86, which no status of the program uses; leaks are reported.
export ASAN_OPTIONS=detect_leaks=1:exitcode=86:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
# The browser page runs on its own build (Emscripten), which the first step has tested.
ctest --test-dir "$build" --output-on-failure -j"$jobs" -E '^browser_page$'
