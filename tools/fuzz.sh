#!/usr/bin/env bash
# Fuzzes the file readers. Builds one libFuzzer program per target (tests/fuzz)
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/,
# seeds each from the test fixtures and the files the program's own writers
# make, and runs each for the given time.
#
#   bash tools/fuzz.sh [SECONDS] [TARGET...]    default 60 s each, every target
#   JOBS=n bash tools/fuzz.sh ...               n targets at once (default 4)
#
# The growing corpus stays in build-fuzz/corpus/<target>/. An input that broke
# a rule (a crash, a sanitizer report, a hang, a round-trip difference) is
# copied to tests/fuzz/corpus/<target>/, which the normal test run replays:
# commit it with the fix. A summary per target is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-60}"
shift || true
jobs="${JOBS:-4}"

cxx="$(command -v clang++-14 || command -v clang++ || true)"
if [ -z "$cxx" ]; then
  echo "clang++ is missing: run tools/deps.sh" >&2
  exit 1
fi
flags="-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"
mkdir -p build-fuzz
log=build-fuzz/build.log
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$flags" -DMIRA_TESTS=OFF -DMIRA_BENCH=OFF -DMIRA_FUZZ=ON > "$log" 2>&1 \
  || { cat "$log"; exit 1; }
cmake --build build-fuzz --target mira_fuzzers -j"$jobs" >> "$log" 2>&1 || { tail -50 "$log"; exit 1; }

out="build-fuzz/out"
bin="build-fuzz/tests/fuzz"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <("$bin/mira_fuzz_replay" --list)
fi
mkdir -p "$out"
# Sessions write and flush small files all the time: keep them in memory.
if [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

fuzz_one() {
  local t="$1"
  local corpus="build-fuzz/corpus/$t" findings="$out/findings-$t"
  # Only this run's findings count (earlier ones are in tests/fuzz/corpus/ already).
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  "$bin/mira_fuzz_replay" --write-seeds "$t" "$out/seeds-$t" 2> /dev/null
  local saved=()
  [ -d "tests/fuzz/corpus/$t" ] && saved=("tests/fuzz/corpus/$t")
  set +e
  "$bin/fuzz-$t" "$corpus" "$out/seeds-$t" "${saved[@]}" -dict=tests/fuzz/files.dict \
    -max_total_time="$secs" -timeout=30 -rss_limit_mb=4096 -max_len=200000 -print_final_stats=1 \
    -artifact_prefix="$findings/" > "$out/log-$t" 2>&1
  local rc=$?
  set -e
  local n=0
  # Crashes and sanitizer reports, leaks, hangs, memory blow-ups (not slow units).
  for f in "$findings"/crash-* "$findings"/leak-* "$findings"/timeout-* "$findings"/oom-*; do
    [ -f "$f" ] || continue
    mkdir -p "tests/fuzz/corpus/$t"
    cp "$f" "tests/fuzz/corpus/$t/"
    n=$((n + 1))
  done
  local execs
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/log-$t" | grep -o '[0-9]*$' || echo '?')"
  echo "$t: exit $rc, $execs executions, $n finding(s) (log: $out/log-$t)"
}
export -f fuzz_one
export secs out bin

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one "$@"' _ {} | tee "$out/summary"
if grep -v ' 0 finding(s)' "$out/summary" | grep -q 'finding(s)'; then
  echo "Findings were saved under tests/fuzz/corpus/ (see the logs above)." >&2
  exit 1
fi
