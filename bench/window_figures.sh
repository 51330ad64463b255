#!/usr/bin/env bash
# The window's figures under an Xvfb of their own (start time, CPU at a key wait, the
# ellipsograph's wall time): builds in Release in build-window-bench, then measures.
# Usage: bench/window_figures.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
VUK_SETUP_TESTS=1 tools/setup.sh
cmake -S . -B build-window-bench -DCMAKE_BUILD_TYPE=Release -DVUK_BENCH=ON -DVUK_TESTS=OFF \
  -DVUK_WINDOW=ON >/dev/null
cmake --build build-window-bench -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" \
  --target vuk window_figures >/dev/null
exec build-window-bench/bench/window_figures build-window-bench/vuk "${1:-5}"
