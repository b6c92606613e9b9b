#!/usr/bin/env bash
# Runs the brick-wall example: installs what is missing, builds the solver in
# Release, copies examples/brick-wall/ into the build tree and runs the solver
# on it there. Exits with the solver's exit code. The results are left in
# <build>/brick-wall/brick-wall.results/, the log in
# <build>/brick-wall/brick-wall.prj.output.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build-release}

bash scripts/install-deps.sh

mkdir -p "$BUILD_DIR"
if ! cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >"$BUILD_DIR/configure.log" 2>&1; then
  cat "$BUILD_DIR/configure.log"
  exit 1
fi
cmake --build "$BUILD_DIR" --target solver_program --parallel "$(nproc)"

# A fresh copy, so that results of an earlier run do not linger.
rm -rf "$BUILD_DIR/brick-wall"
cp -r examples/brick-wall "$BUILD_DIR/brick-wall"

cd "$BUILD_DIR/brick-wall"
set +e
../bin/solver brick-wall.prj "$@"
code=$?
set -e
echo
echo "Exit code $code; results in $PWD/brick-wall.results, log in $PWD/brick-wall.prj.output"
exit $code
