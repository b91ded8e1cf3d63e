#!/usr/bin/env bash
# Configures and builds all four editions, the tests and the simulator.
set -euo pipefail
cd "$(dirname "$0")/.."
# Optimised as the program ships, without debug information, which makes the
# build (and so a test run on a small machine) about a third shorter.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" > build.log 2>&1 \
  || { cat build.log; exit 1; }
cmake --build build -j"$(nproc)"
