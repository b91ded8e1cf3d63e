#!/usr/bin/env bash
# Installs what is needed, builds, and starts the English edition in a demo
# folder (demo/<edition>/) wired to the simulated instrument.
# Another edition: EDITION=mira-ja bash tools/run.sh
# Over GPIB (COM port 0) instead of the serial line: LINK=gpib bash tools/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
edition="${EDITION:-mira-en}"
link="${LINK:-serial}"
case "$link" in
  serial|gpib) ;;
  *) echo "LINK must be serial or gpib" >&2; exit 2 ;;
esac
case "$edition" in mira440-*) model=440 ;; *) model=380 ;; esac
top="$(pwd)"

if [ "$link" = gpib ]; then
  # The program loads the GPIB library U2GPLIB by name; the simulated one
  # lies in build/tests/sim-gpib. The demo folder's startup file gives COM
  # port 0 (written on the first run, with a configuration and a calibration).
  mkdir -p "demo/$edition-gpib"
  cd "demo/$edition-gpib"
  "$top/build/tests/mira-simctl" --gpib --model "$model" --startup-file
  export LD_LIBRARY_PATH="$top/build/tests/sim-gpib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  export SIMGP_MODEL="$model" SIMGP_PACED=1
  exec "$top/build/$edition"
fi

# One folder per edition: the two wavelength models refuse each other's files.
mkdir -p "demo/$edition"
cd "demo/$edition"
sim_pid=""
if [ -x "$top/build/tests/mira-simctl" ]; then
  # The simulated controller makes a pseudo-terminal and links COM5 to it; on
  # the first run it also leaves a startup file for COM5 and a configuration.
  "$top/build/tests/mira-simctl" --link COM5 --model "$model" --startup-file &
  sim_pid=$!
  for _ in $(seq 50); do [ -e COM5 ] && break; sleep 0.1; done
fi
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true' EXIT
"$top/build/$edition"
