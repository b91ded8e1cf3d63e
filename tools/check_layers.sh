#!/usr/bin/env bash
# Checks by their include lines that the folders depend one way, from the
# bottom up:
#   editions → disk → textrules → measure → files → settings, instrument → startup → display → app
# settings and instrument do not use each other. A folder of sources that has
# no place in this order fails too, so that a new folder cannot go unchecked. The logic (every folder below
# display) includes no Qt header but those of Qt Core and Qt SerialPort.
# Prints every back edge and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# What each folder may include besides itself and the standard library.
declare -A allowed=(
  [editions]=""
  [disk]="editions"
  [textrules]="editions disk"
  [measure]="editions disk textrules"
  [files]="editions disk textrules measure"
  [settings]="editions disk textrules measure files"
  [instrument]="editions disk textrules measure files"
  [startup]="editions disk textrules measure files settings instrument"
  [display]="editions disk textrules measure files settings instrument startup"
  [app]="editions disk textrules measure files settings instrument startup display"
)
logic="editions disk textrules measure files settings instrument startup"
# Folders of sources outside the program's layers.
outside="tests bench tools"

qt_headers=""
for d in /usr/include/*/qt6 /usr/include/qt6; do
  [ -d "$d/QtCore" ] && { qt_headers=$d; break; }
done
if [ -z "$qt_headers" ]; then
  echo "Qt's headers not found: the logic's Qt includes cannot be checked"
  exit 1
fi

# The name between the brackets or quotes of an include line.
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">]'

failures=0
for dir in */; do
  dir=${dir%/}
  [ -n "${allowed[$dir]+x}" ] && continue
  [[ " $outside " == *" $dir "* ]] && continue
  [ -e "$dir/CMakeCache.txt" ] && continue # a build folder
  if [ -n "$(find "$dir" \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) -print -quit)" ]; then
    echo "$dir/: holds sources but has no place in the layers (tools/check_layers.sh)"
    failures=$((failures + 1))
  fi
done
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r file; do
    while IFS= read -r line; do
      inc=$line
      [[ $line =~ $include_re ]] && inc=${BASH_REMATCH[1]}
      top=${inc%%/*}
      if [ "$top" != "$inc" ] && [ -n "${allowed[$top]+x}" ]; then
        # One of the program's own folders.
        if [ "$top" != "$folder" ] && [[ " ${allowed[$folder]} " != *" $top "* ]]; then
          echo "$file: includes $inc ($folder may not depend on $top)"
          failures=$((failures + 1))
        fi
      elif [[ " $logic " == *" $folder "* ]] && [[ "$inc" == Q* ]]; then
        # <QString> as well as <QtCore/QString>.
        if [ ! -e "$qt_headers/QtCore/${inc#QtCore/}" ] && [ ! -e "$qt_headers/QtSerialPort/${inc#QtSerialPort/}" ]; then
          echo "$file: includes <$inc> (the logic uses Qt Core and SerialPort only)"
          failures=$((failures + 1))
        fi
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$file" || true)
  done < <(find "$folder" -name '*.h' -o -name '*.cpp' -o -name '*.inc')
done

if [ "$failures" -gt 0 ]; then
  echo "$failures place(s) against the one-way rule"
  exit 1
fi
echo "layers: every include goes one way"
