#!/usr/bin/env bash
# Makes a demo program folder: the binaries and the demo data that exist so far.
# Usage: demo-setup.sh BIN_DIR DEMO_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$1
demo=$2
mkdir -p "$demo"
cp -f "$bin/morvane" "$bin/morvane-gui.so" "$demo/"
[ -x "$bin/morvane-dialup" ] && cp -f "$bin/morvane-dialup" "$demo/"
# The help documents live beside the program.
cp -f "$root"/resources/help/*.htm "$demo/"
# Demo data files (tariffs, settings) are copied only when missing, so the demo keeps its log.
for f in "$root"/resources/demo/*; do
  [ -e "$f" ] || continue
  [ -e "$demo/$(basename "$f")" ] || cp "$f" "$demo/"
done
# The simulated dial-up service's phonebook: two entries, made once so the demo keeps its state.
if [ -x "$demo/morvane-dialup" ] && [ ! -e "$demo/morvane-dialup.json" ]; then
  "$demo/morvane-dialup" --folder "$demo" add Home --delay 3
  "$demo/morvane-dialup" --folder "$demo" add Office --delay 5
fi
