#!/usr/bin/env bash
# Runs one fuzzer for a fixed time from its seed corpus, for CTest:
#   fuzz/run_short.sh FUZZER SEED_DIR SECONDS [OPTION...]
# with the target's own libFuzzer options after the common ones (its dictionary, its lengths).
# New inputs go to a scratch directory, never into the committed seeds; an input that fails
# is written to the working directory (crash-..., leak-..., timeout-...) and named in the log.
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A fixed seed: the same inputs first on every run; as many as the time allows.
exec_status=0
"$fuzzer" -seed=1 -max_total_time="$seconds" -max_len=1024 -timeout=20 -rss_limit_mb=2048 \
  -artifact_prefix="$(basename "$fuzzer")-" "$@" "$scratch" "$seeds" || exec_status=$?
exit "$exec_status"
