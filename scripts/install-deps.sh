#!/usr/bin/env bash
# Installs the Debian packages the build needs, but only those whose headers
# or tools are missing (libsundials-dev is large).
set -euo pipefail

missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
command -v make >/dev/null 2>&1 || missing+=(make)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
[ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
[ -f /usr/include/tinyxml.h ] || missing+=(libtinyxml-dev)
[ -f /usr/include/cvode/cvode.h ] || missing+=(libsundials-dev)
# KLU, the sparse direct solver of the integrator's linear systems
[ -f /usr/include/suitesparse/klu.h ] || missing+=(libsuitesparse-dev)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
