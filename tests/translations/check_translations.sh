#!/usr/bin/env bash
# Fails when a translation is not current with the sources: a text of the sources without its
# translation (new or changed since), an entry whose text the sources no longer have, or a
# translation that drops or adds a %1 placeholder of its source. lupdate runs on a copy, as
# `cmake --build build --target update_translations` runs it on the file itself.
# Usage: check_translations.sh LUPDATE SOURCE_FOLDER TS_FILE...
set -euo pipefail
lupdate=$1 src=$2
shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for ts in "$@"; do
  copy="$tmp/$(basename "$ts")"
  cp "$ts" "$copy"
  # Without -no-obsolete, so that entries whose text is gone stay in the copy, marked vanished.
  "$lupdate" -silent -locations none -I "$src" "$src" -ts "$copy" >/dev/null
  python3 - "$copy" "$ts" <<'PY' || status=1
import re, sys
import xml.etree.ElementTree as ET

copy, name = sys.argv[1], sys.argv[2]
faults = []
for context in ET.parse(copy).getroot().iter("context"):
    ctx = context.findtext("name")
    for message in context.iter("message"):
        source = message.findtext("source") or ""
        tr = message.find("translation")
        kind = tr.get("type") if tr is not None else "unfinished"
        if kind in ("unfinished", "vanished", "obsolete"):
            faults.append(f"{kind}: [{ctx}] {source!r}")
            continue
        text = "".join(tr.itertext())
        if sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", text)):
            faults.append(f"placeholders differ: [{ctx}] {source!r} -> {text!r}")
for f in faults:
    print(f"{name}: {f}")
if faults:
    print(f"{name}: {len(faults)} entries to mend; run "
          "`cmake --build build --target update_translations` and translate them")
sys.exit(1 if faults else 0)
PY
done
exit $status
