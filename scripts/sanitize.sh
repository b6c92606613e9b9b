#!/usr/bin/env bash
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in its own build folder and runs all tests. A memory error or undefined
# behaviour aborts the test that meets it, so the script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build-sanitize}
SANITIZERS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
echo "Configuration: clang, RelWithAsserts, $SANITIZERS, build directory $BUILD_DIR"

bash scripts/install-deps.sh clang

# The benchmarks measure the optimised build; here they would only cost time.
mkdir -p "$BUILD_DIR"
if ! cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithAsserts \
     -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$SANITIZERS" \
     -DCMAKE_EXE_LINKER_FLAGS="$SANITIZERS" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$BUILD_DIR/configure.log" 2>&1; then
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
