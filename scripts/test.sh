#!/usr/bin/env bash
# Installs what is missing, builds everything in the test configuration
# (RelWithAsserts: optimised, assertions on) and runs all tests. Exits
# non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build-test}
BUILD_TYPE=RelWithAsserts
echo "Configuration: $BUILD_TYPE (optimised, assertions on), build directory $BUILD_DIR"

bash scripts/install-deps.sh

# Configure quietly (the log is shown when it fails), then show the flags the
# compiler really gets, taken from the compile command of a foundation source.
mkdir -p "$BUILD_DIR"
if ! cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" \
     -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$BUILD_DIR/configure.log" 2>&1; then
  cat "$BUILD_DIR/configure.log"
  exit 1
fi
flags=$(grep -m1 '"command": .* -c [^"]*/arx/[^"]*\.cpp"' "$BUILD_DIR/compile_commands.json" |
        sed 's/^ *"command": "//; s/",\?$//' |
        awk '{ out = ""
               for (i = 2; i <= NF; ++i) {
                 if ($i == "-o" || $i == "-c" || $i == "-isystem") { ++i; continue }
                 if ($i ~ /^-I/) continue
                 out = out (out == "" ? "" : " ") $i
               }
               print out }')
echo "Compile flags: $flags"

cmake --build "$BUILD_DIR" --parallel "$(nproc)"
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)"
