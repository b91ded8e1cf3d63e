#!/usr/bin/env bash
# A test leaves the build tree as it found it. "record" notes every entry of
# the build tree (files with their size and time, folders by name) before the
# tests run; "compare", after the last test, prints and fails on what was
# added, removed or rewritten since. ctest's own Testing/ folder, which holds
# the note, is not looked at.
#   check_build_tree.sh record|compare BUILD_DIR
set -euo pipefail
mode=${1:-} build=${2:-}
if [ -z "$build" ] || [ ! -d "$build" ]; then
  echo "usage: $0 record|compare BUILD_DIR" >&2
  exit 2
fi
note=$build/Testing/Temporary/build-tree.txt

entries() {
  (cd "$build" && find . -path ./Testing -prune -o -type d -printf '%y %p\n' -o -printf '%y %p %s %T@\n') |
    LC_ALL=C sort
}

case $mode in
  record)
    mkdir -p "$(dirname "$note")"
    entries > "$note"
    ;;
  compare)
    [ -f "$note" ] || { echo "no note of the build tree before the tests: $note" >&2; exit 2; }
    if ! changes=$(entries | diff "$note" -); then
      echo "The tests changed the build tree ($build):"
      echo "$changes" | sed -n 's/^< /  gone or rewritten: /p; s/^> /  left or rewritten: /p'
      exit 1
    fi
    echo "The build tree is as the tests found it."
    ;;
  *)
    echo "usage: $0 record|compare BUILD_DIR" >&2
    exit 2
    ;;
esac
