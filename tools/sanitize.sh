#!/usr/bin/env bash
# Installs what is needed, builds the tests a second time with
# AddressSanitizer (leak checking included) and UndefinedBehaviorSanitizer in
# build-sanitize/, and runs the whole test suite there. The first report ends
# its process, and a report anywhere fails the run, also one from a child
# process whose end a test did not look at.
#
#   bash tools/sanitize.sh              build, then run every test
#   bash tools/sanitize.sh -R REGEX     only the tests whose names match (ctest's options)
#   JOBS=n bash tools/sanitize.sh       n compilers and tests at once (default: every core)
#
# Only what the tests need is built: the editions' programs and the
# benchmarks are left out. Leaks of the platform's own libraries, which the
# program cannot free, are suppressed in tools/lsan.supp, each with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bash tools/deps.sh
dir=build-sanitize
jobs="${JOBS:-$(nproc)}"

cxx="$(command -v clang++-14 || command -v clang++)"
# -O1: the tests run in less than half the time they take unoptimised, which
# more than pays for the longer build. Line tables only: every report names
# its files and lines, and the build stays as quick as without them.
sanitizers="-fsanitize=address,undefined"
flags="-O1 -gline-tables-only -fno-omit-frame-pointer $sanitizers -fno-sanitize-recover=undefined"

# The build runs the test programs too (to list their tests), so these hold
# from here on.
symbolizer="$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)"
if [ -n "$symbolizer" ]; then export ASAN_SYMBOLIZER_PATH="$symbolizer"; fi
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

mkdir -p "$dir"
log="$dir/build.log"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS_RELEASE="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
  -DMIRA_BENCH=OFF -DMIRA_EDITIONS=OFF > "$log" 2>&1 || { cat "$log"; exit 1; }
cmake --build "$dir" -j"$jobs" >> "$log" 2>&1 || { tail -80 "$log"; exit 1; }

cd "$dir"
set +e
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" --timeout 300 "$@"
rc=$?
set -e
# The log holds the whole output of every test, passed or failed.
reports=Testing/Temporary/LastTest.log
report='^==[0-9]+==ERROR: |^SUMMARY: [A-Za-z]+Sanitizer|:[0-9]+:[0-9]+: runtime error: '
if grep -qE "$report" "$reports"; then
  echo "Sanitizer reports, in $dir/$reports:" >&2
  grep -nE "$report" "$reports" >&2
  exit 1
fi
exit "$rc"
