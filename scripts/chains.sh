#!/usr/bin/env bash
# Runs the chain test on any number of seeds: each seed draws a chain of
# stops and continuations of a small project, runs it and compares the
# result folder with the uninterrupted run (tests/solver/ChainTest.cpp).
# Prints per failing chain its seed, the chain and the first difference;
# a failing chain is replayed with "scripts/chains.sh <seed> 1".
#
#   scripts/chains.sh [first seed] [count] [parallel jobs]
#
# BUILD_DIR names the build folder (build-test by default); the test program
# must be built (cmake --build build-test --target test_solver). CHAINS_LOG
# names a file that receives every chain run, passed ones with the largest
# share of its bound that a difference took.
set -euo pipefail
cd "$(dirname "$0")/.."

FIRST=${1:-1000}
COUNT=${2:-100}
JOBS=${3:-$(nproc)}
BUILD_DIR=${BUILD_DIR:-build-test}
PROGRAM="$BUILD_DIR/tests/solver/test_solver"
if [ ! -x "$PROGRAM" ]; then
  echo "No test program at $PROGRAM: build the target test_solver first." >&2
  exit 2
fi

LOGS=$(mktemp -d)
trap 'rm -rf "$LOGS"' EXIT

# Each job takes an equal share of the seeds.
share=$(( (COUNT + JOBS - 1) / JOBS ))
for (( job = 0; job < JOBS; ++job )); do
  start=$(( FIRST + job * share ))
  n=$(( COUNT - job * share ))
  (( n > share )) && n=$share
  (( n <= 0 )) && break
  CHAIN_SEEDS="$start:$n" "$PROGRAM" --gtest_filter='ChainCampaign.*' >"$LOGS/$job.log" 2>&1 &
done
wait || true

if [ -n "${CHAINS_LOG:-}" ]; then
  cat "$LOGS"/*.log | grep -h '^CHAIN ' >"$CHAINS_LOG" || true
fi
cat "$LOGS"/*.log | grep -h '^CHAIN FAILED' | sed 's/^CHAIN FAILED //' | sort -n -k2 || true
passed=$(cat "$LOGS"/*.log | grep -c '^CHAIN PASSED' || true)
failed=$(cat "$LOGS"/*.log | grep -c '^CHAIN FAILED' || true)
echo "Chains run: $((passed + failed)), passed: $passed, failed: $failed (seeds $FIRST to $((FIRST + COUNT - 1)))"
[ "$failed" -eq 0 ]
