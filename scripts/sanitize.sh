#!/usr/bin/env bash
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in its own build folder and runs all tests. A memory error or undefined
# behaviour aborts the test that meets it, so the script exits non-zero.
# The same build holds the libFuzzer harnesses of fuzz/: each then runs over
# its seed corpus (fuzz/corpus/<harness>) and on for a few seconds, so a
# harness that no longer builds, or that aborts on a seed, fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

BUILD_DIR=${BUILD_DIR:-build-sanitize}
SANITIZERS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
echo "Configuration: clang, RelWithAsserts, $SANITIZERS, build directory $BUILD_DIR"

bash scripts/install-deps.sh clang

# The benchmarks measure the optimised build; here they would only cost time.
# The harnesses share this build (a build of their own would compile every
# library again): the libraries then carry the fuzzer's coverage counters,
# which the tests do not use.
mkdir -p "$BUILD_DIR"
if ! cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithAsserts \
     -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$SANITIZERS" \
     -DCMAKE_EXE_LINKER_FLAGS="$SANITIZERS" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
     -DZORIVAN_FUZZ=ON >"$BUILD_DIR/configure.log" 2>&1; then
  cat "$BUILD_DIR/configure.log"
  exit 1
fi

# The clang build is kept as free of warnings as the GCC build: any warning
# fails the script, after the whole build has shown them all.
cmake --build "$BUILD_DIR" --parallel "$(nproc)" 2>&1 | tee "$BUILD_DIR/build.log"
if grep -q "warning:" "$BUILD_DIR/build.log"; then
  echo "The clang build has warnings:"
  grep "warning:" "$BUILD_DIR/build.log" | sort -u
  exit 1
fi

# halt_on_error stops at the first report; leaks are reported as well.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)"
cd "$root"

# Every harness over its seeds, then mutating them for FUZZ_SECONDS, all at
# once. New inputs go to a scratch folder, never into the corpus of the tree.
# Each log is shown only when its harness fails; the command-line harness's
# target output (the syntax text on every wrong command line) is closed
# away, libFuzzer's own report stays.
FUZZ_SECONDS=${FUZZ_SECONDS:-3}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
pids=()
names=()
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  harness="$BUILD_DIR/fuzz/fuzz_$name"
  if [ ! -x "$harness" ]; then
    echo "The corpus $corpus has no harness $harness."
    exit 1
  fi
  mask=0
  [ "$name" = command_line ] && mask=3
  mkdir -p "$scratch/$name"
  "$harness" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 -close_fd_mask=$mask \
    "$scratch/$name" "$corpus" >"$scratch/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
failed=0
# a harness without seeds would only start from nothing
for harness in "$BUILD_DIR"/fuzz/fuzz_*; do
  [ -x "$harness" ] && [ -f "$harness" ] || continue
  name=${harness##*/fuzz_}
  if [ ! -d "fuzz/corpus/$name" ]; then
    echo "The harness $harness has no seed corpus fuzz/corpus/$name."
    failed=1
  fi
done
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -a -m1 '^stat::number_of_executed_units' "$scratch/$name.log" | awk '{print $2}')
    cov=$(grep -a 'cov: ' "$scratch/$name.log" | tail -1 | sed 's/.*cov: \([0-9]*\) ft: \([0-9]*\).*/cov \1, features \2/')
    seeds=$(find "fuzz/corpus/$name" -type f | wc -l)
    echo "fuzz_$name: $seeds seeds, $runs runs, $cov"
  else
    echo "fuzz_$name failed:"
    cat "$scratch/$name.log"
    failed=1
  fi
done
exit $failed
