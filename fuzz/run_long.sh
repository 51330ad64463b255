#!/usr/bin/env bash
# Fuzzes for as long as asked, every target at once (one process each), after the sanitizer
# build (tools/sanitize.sh) has built the fuzzers:
#   fuzz/run_long.sh SECONDS [TARGET...]        e.g. fuzz/run_long.sh 3600 drawing
# (no TARGET: every one the build has, as fuzz/CMakeLists.txt lists them).
# The corpus of each target grows in BUILD/fuzz/corpus/TARGET (kept between runs, started from
# the committed seeds), its log is BUILD/fuzz/TARGET.log, and an input that fails is written
# as BUILD/fuzz/TARGET-crash-... . BUILD is build-sanitize/ (or $VUK_SANITIZE_BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run_long.sh SECONDS [TARGET...]}
shift
targets=("$@")
out=${VUK_SANITIZE_BUILD:-build-sanitize}/fuzz
if [[ ${#targets[@]} -eq 0 ]]; then
  for fuzzer in "$out"/fuzz_*; do
    [[ -x "$fuzzer" && -f "$fuzzer" ]] && targets+=("${fuzzer##*/fuzz_}")
  done
  if [[ ${#targets[@]} -eq 0 ]]; then
    echo "no fuzzers in $out: run tools/sanitize.sh first" >&2
    exit 2
  fi
fi
source tools/sanitizer_env.sh

pids=()
for t in "${targets[@]}"; do
  [[ -x "$out/fuzz_$t" ]] || { echo "no $out/fuzz_$t: run tools/sanitize.sh first" >&2; exit 2; }
  mkdir -p "$out/corpus/$t"
  options=()
  [[ -f "fuzz/$t.dict" ]] && options+=(-dict="fuzz/$t.dict")  # the target's dictionary
  "$out/fuzz_$t" -max_total_time="$seconds" -max_len=4096 -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/$t-" "${options[@]}" "$out/corpus/$t" \
    "fuzz/seeds/$t" >"$out/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${targets[$i]}: $(grep -E '^stat::number_of_executed_units' "$out/${targets[$i]}.log" | awk '{print $2}') inputs, nothing found"
  else
    status=1
    echo "${targets[$i]}: FOUND A FAULT, see $out/${targets[$i]}.log" >&2
  fi
done
exit "$status"
