#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need. Only a package
# that is missing is installed, so a run where all are there needs no network.
set -euo pipefail
pkgs=(cmake make g++ pkg-config qt6-base-dev qt6-serialport-dev qt6-svg-dev qt6-translations-l10n libgl-dev
      libgtest-dev libgmock-dev libbenchmark-dev poppler-utils xvfb xauth fonts-noto-cjk locales
      clang-14 libclang-rt-14-dev llvm-14)  # the last three for tools/fuzz.sh and tools/sanitize.sh
      # (libFuzzer, the sanitizers, and the symbolizer that names the lines of their reports)
sudo_=""
if [ "$(id -u)" != 0 ]; then sudo_=sudo; fi
missing=()
for p in "${pkgs[@]}"; do
  status="$(dpkg-query -W -f='${db:Status-Status}\n' "$p" 2>/dev/null || true)"
  if ! grep -qx installed <<< "$status"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_ apt-get update -q
  $sudo_ apt-get install -y -q "${missing[@]}"
fi
# The file tests also run under a locale with a decimal comma.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $sudo_ localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
