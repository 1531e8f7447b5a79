#!/bin/bash
# The Debian package: built by CPack from the install rules, it holds exactly the files that
# `cmake --install` installs, its dependencies are computed from the binaries, lintian finds no
# error in it, and dpkg installs it into a throwaway root, where `morvane` is then on the path,
# and removes it again without leftovers.
set -euo pipefail
: "${MORVANE_BUILD_DIR:?}"
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB -B "$work/pkg" --config "$MORVANE_BUILD_DIR/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -20 "$work/cpack.log")"
deb=$(ls "$work"/pkg/morvane-pro_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "cpack made no morvane-pro package: $(tail -5 "$work/cpack.log")"

# What `cmake --install` puts under /usr, and what the package holds: the same names.
DESTDIR="$work/ref" cmake --install "$MORVANE_BUILD_DIR" --prefix /usr >/dev/null
installed=$(cd "$work/ref" && find . ! -type d | sort)
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$installed" = "$packaged" ] ||
    fail "the package differs from the installed files: $(diff <(echo "$installed") <(echo "$packaged"))"
[ -n "$installed" ] || fail "nothing was installed"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = morvane-pro ] || fail "package name $(field Package)"
grep -q 'libqt6widgets6' <<<"$(field Depends)" || fail "dependencies not from the binaries: $(field Depends)"
grep -q 'libc6' <<<"$(field Depends)" || fail "no libc6 dependency: $(field Depends)"
grep -qw 'network-manager' <<<"$(field Recommends)" || fail "no recommendation of network-manager"

# lintian: no error (warnings and notes are shown, not failed on).
lintian_out=$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1) ||
    fail "lintian: $lintian_out"
lintian_out=$(grep -v 'running with root privileges' <<<"$lintian_out" || true)
grep -E '^E: ' <<<"$lintian_out" && fail "lintian reports errors"
[ -z "$lintian_out" ] || echo "lintian: $lintian_out"

# A throwaway root with an empty dpkg database; the libraries are not in it, so dependencies are
# not checked here (the chroot test does that).
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: >"$root/var/lib/dpkg/status"
force=(--force-depends)
[ "$(id -u)" -eq 0 ] || force+=(--force-not-root)
dpkg --root="$root" "${force[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 ||
    fail "dpkg -i: $(cat "$work/dpkg.log")"
[ "$(PATH="$root/usr/bin" command -v morvane)" = "$root/usr/bin/morvane" ] ||
    fail "morvane is not on the path of the root"
"$root/usr/bin/morvane" --version | grep -q '^Morvane Pro ' || fail "the installed morvane does not run"
[ -f "$root/usr/share/applications/$(cd "$root/usr/share/applications" && ls)" ] ||
    fail "no menu entry installed"
dpkg --root="$root" "${force[@]}" -r morvane-pro >>"$work/dpkg.log" 2>&1 ||
    fail "dpkg -r: $(cat "$work/dpkg.log")"
left=$(find "$root" ! -type d ! -path "$root/var/lib/dpkg/*" 2>/dev/null || true)
[ -z "$left" ] || fail "dpkg -r left files: $left"

echo "PASS: $(basename "$0")"
