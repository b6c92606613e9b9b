#!/usr/bin/env bash
# Remakes the seed corpora of the libFuzzer harnesses, fuzz/corpus/<harness>,
# from the project's own files and runs. scripts/sanitize.sh runs every
# harness over them. Needs a build folder configured with -DZORIVAN_FUZZ=ON
# (scripts/sanitize.sh leaves one in build-sanitize):
#
#   bash scripts/make-fuzz-corpus.sh [build folder]
#
# A seed of a harness that reads a first byte as its choice of setting
# starts with that byte, then the file.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${1:-build-sanitize}
if ! grep -q '^ZORIVAN_FUZZ:BOOL=ON' "$BUILD_DIR/CMakeCache.txt" 2>/dev/null; then
  echo "$BUILD_DIR is no build folder configured with -DZORIVAN_FUZZ=ON: run scripts/sanitize.sh first."
  exit 1
fi
cmake --build "$BUILD_DIR" --target make_restart_file_seeds solver_program --parallel "$(nproc)" >/dev/null

CORPUS=fuzz/corpus
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fresh() {
  rm -rf "${CORPUS:?}/$1"
  mkdir -p "$CORPUS/$1"
}

# seed <harness> <name> <first byte, decimal or empty> <file>
seed() {
  local out="$CORPUS/$1/$2"
  if [ -n "$3" ]; then
    printf "\\$(printf '%03o' "$3")" >"$out"
  else
    : >"$out"
  fi
  cat "$4" >>"$out"
}

# A run of the example, 3 hours: its result files.
cp -r examples/brick-wall "$scratch/example"
sed -i 's/^\(    DURATION *= \)365 d/\13 h/' "$scratch/example/brick-wall.prj"
"$BUILD_DIR/bin/solver" -v0 "$scratch/example/brick-wall.prj" >/dev/null
results="$scratch/example/brick-wall.results"

# restart_file: the harness's own runs (fuzz/RestartSeeds.cpp)
fresh restart_file
"$BUILD_DIR/fuzz/make_restart_file_seeds" "$CORPUS/restart_file" >/dev/null

# project_file and setup: the test projects (the set-up harness has their
# materials and climate beside the input) and, for the reader, the example
fresh project_file
fresh setup
for f in tests/data/projects/*.prj; do
  seed project_file "$(basename "$f")" "" "$f"
  seed setup "$(basename "$f")" "" "$f"
done
seed project_file brick-wall.prj "" examples/brick-wall/brick-wall.prj

# result_file: first byte 1 the C-file reader, 4 a CCD name
fresh result_file
for f in temperature_profile.out heat_flux_inside.out moisture_content.out; do
  seed result_file "$f" 0 "$results/$f"
  seed result_file "$f.cfile" 1 "$results/$f"
done
for f in tests/data/outputs/*.txt; do
  seed result_file "$(basename "$f")" 0 "$f"
done
seed result_file climate.CCD 4 tests/data/outputs/climate.CCD

# continued_result_file: from 128 the writer's own file in a round trip
# (text, binary; with and without geometry; 1 to 3 values; grids of 1 h,
# 15 min and 10 min); below, the example's result files against the
# harness's expected header, which they do not match
fresh continued_result_file
for first in 128 129 130 131 134 139; do
  for second in 3 13 23; do
    printf "\\$(printf '%03o' "$first")\\$(printf '%03o' "$second")\\x80\\x14\\x7f\\x02\\x81\\x15" \
      >"$CORPUS/continued_result_file/round-trip-$first-$second"
  done
done
printf '\002\003' >"$scratch/prefix"
cat "$scratch/prefix" "$results/temperature_profile.out" >"$CORPUS/continued_result_file/temperature_profile.out"
printf '\003\003' >"$scratch/prefix"
cat "$scratch/prefix" tests/data/outputs/relative_humidity_with_geometry.txt \
  >"$CORPUS/continued_result_file/relative_humidity_with_geometry.txt"

# climate_file: first byte bit 1 CLI, 2 extend the data, 4 cyclic, 8
# interpolate; the test files and two days of the example's own data
fresh climate_file
head -n 53 examples/brick-wall/climate/outdoor_temperature.ccd >"$scratch/two_days.ccd"
for f in tests/data/climate/*.ccd "$scratch/two_days.ccd"; do
  for way in 0 4 8 12; do
    seed climate_file "$(basename "$f").$way" "$way" "$f"
  done
done
for f in tests/data/climate/*.cli; do
  for way in 1 5 9; do
    seed climate_file "$(basename "$f").$way" "$way" "$f"
  done
done
seed climate_file two_days.ccd.extended 2 "$scratch/two_days.ccd"

# material_file, pollutant_database, xml_loader: the test files
fresh material_file
for f in tests/data/materials/*.m6 examples/brick-wall/materials/*.m6; do
  seed material_file "$(basename "$f")" "" "$f"
done
fresh pollutant_database
for f in tests/data/pollutant/*.txt; do
  seed pollutant_database "$(basename "$f")" "" "$f"
done
fresh xml_loader
for f in tests/data/xml/*; do
  seed xml_loader "$(basename "$f")" "" "$f"
done

# band_matrix: the binary form of the air-pressure matrix of a row of n
# cells (tridiagonal air conductances, kg/(s Pa)), little-endian: type 2,
# n, mu, ml, smu, n columns of ml + smu + 1 values, n pivots
fresh band_matrix
python3 - "$CORPUS/band_matrix" <<'EOF'
import struct, sys
folder = sys.argv[1]
def form(n, mu, ml, smu, g):
    stride = ml + smu + 1
    data = [0.0] * (n * stride)
    for j in range(n):
        col = j * stride
        for i in range(max(0, j - mu), min(n, j + ml + 1)):
            data[col + i - j + smu] = 2 * g if i == j else -g
    return (struct.pack('<B4i', 2, n, mu, ml, smu) + struct.pack('<%dd' % len(data), *data) +
            struct.pack('<%di' % n, *range(n)))
for name, args in {'row-of-4': (4, 1, 1, 2, 1e-6), 'row-of-1': (1, 0, 0, 0, 3e-7),
                   'empty': (0, 0, 0, 0, 1.0), 'row-of-6-wide': (6, 2, 2, 4, 2e-6)}.items():
    open(folder + '/' + name, 'wb').write(form(*args))
EOF

# command_line: arguments split at zero bytes
fresh command_line
# args <seed name> <argument>..
args() {
  local name=$1
  shift
  printf '%s\0' "$@" | head -c -1 >"$CORPUS/command_line/$name"
}
args restart -v0 -r brick-wall.prj
args combined -tr brick-wall.prj
args long --restart --testinit -d brick-wall.prj
args accepted -v4 -x -h brick-wall.prj
args second-letter -restart -closeonexit brick-wall.prj
args verbosity-beyond -v9 brick-wall.prj
args two-projects -rtxhd a.prj b.prj

du -sh "$CORPUS"
for d in "$CORPUS"/*/; do
  echo "$(basename "$d"): $(find "$d" -type f | wc -l) seeds, $(find "$d" -type f -exec cat {} + | wc -c) bytes"
done
