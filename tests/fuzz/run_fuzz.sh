#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, niced, starting from the stored
# corpus; prints each target's executed inputs and stops with an error if any target found a fault.
#   tests/fuzz/run_fuzz.sh BUILD_DIR SECONDS [RUNS]
set -uo pipefail
build=${1:?build dir}
seconds=${2:-60}
runs=${3:--1}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for corpus in "$here"/corpus/*/; do
  name=$(basename "$corpus")
  bin="$build/tests/fuzz/fuzz_$name"
  [ -x "$bin" ] || { echo "fuzz: no target $bin"; status=1; continue; }
  work="$build/fuzz-work/$name"
  findings="$build/findings/$name"
  mkdir -p "$work" "$findings"
  log="$build/fuzz-work/$name.log"
  # New inputs go to the work folder; the stored corpus is the seed only.
  nice -n 10 "$bin" -max_total_time="$seconds" -runs="$runs" -timeout=60 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$corpus" >"$log" 2>&1
  rc=$?
  executed=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  if [ $rc -eq 0 ]; then
    echo "fuzz: $name: ${executed:-?} inputs, no finding"
  else
    echo "fuzz: $name: FINDING after ${executed:-?} inputs (exit $rc); see $log and $findings/"
    status=1
  fi
done
exit $status
