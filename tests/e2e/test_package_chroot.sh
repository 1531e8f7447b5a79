#!/bin/bash
# The Debian package on a clean system: a minimal Debian made by debootstrap, where apt installs
# the package with the dependencies that were computed from its binaries, from Debian's archive
# as the machine's apt sources name it. `morvane` is then on the path and finds every library.
#
# The minimal system is made once per machine (about a minute and a half) and kept in
# $MORVANE_CHROOT_CACHE (/var/cache/morvane-pro-tests); each run works on a copy of it.
set -euo pipefail
: "${MORVANE_BUILD_DIR:?}"
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: a chroot needs root"
    exit 77
fi
command -v debootstrap >/dev/null || {
    echo "FAIL: debootstrap is not installed" >&2
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-chroot.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

. /etc/os-release
codename=${VERSION_CODENAME:?}
# The first archive of the machine's apt sources that serves this release.
apt_mirror() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v c="$codename" '
            function done_stanza() { if (u != "" && s) { print u; exit } u = ""; s = 0 }
            /^[ \t]*$/ { done_stanza(); next }
            /^URIs:/ { u = $2 }
            /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == c) s = 1 }
            END { done_stanza() }' "$f"
    done
    { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
        sed -E 's/\[[^]]*\]//' | awk -v c="$codename" '$1 == "deb" && $3 == c { print $2 }'
}
mirror=$(apt_mirror | head -n1 || true)
[ -n "$mirror" ] || fail "no apt source serves $codename"

cache=${MORVANE_CHROOT_CACHE:-/var/cache/morvane-pro-tests}
base="$cache/$codename-minbase"
mkdir -p "$cache"
(
    flock 9
    if [ ! -f "$base/.complete" ]; then
        echo "making a minimal $codename in $base" >&2
        rm -rf "$base.new"
        debootstrap --variant=minbase "$codename" "$base.new" "$mirror" >"$work/debootstrap.log" 2>&1 ||
            fail "debootstrap failed: $(tail -20 "$work/debootstrap.log")"
        touch "$base.new/.complete"
        rm -rf "$base"
        mv "$base.new" "$base"
    fi
) 9>"$cache/lock"

cpack -G DEB -B "$work/pkg" --config "$MORVANE_BUILD_DIR/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -20 "$work/cpack.log")"
deb=$(ls "$work"/pkg/morvane-pro_*.deb | head -n1)

root="$work/root"
cp -a "$base" "$root"
cp "$deb" "$root/tmp/morvane-pro.deb"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 "$@"; }
in_root apt-get update -qq >"$work/apt.log" 2>&1 || fail "apt-get update: $(tail -20 "$work/apt.log")"
DEBIAN_FRONTEND=noninteractive in_root apt-get install -y -qq --no-install-recommends \
    /tmp/morvane-pro.deb >>"$work/apt.log" 2>&1 || fail "apt-get install: $(tail -20 "$work/apt.log")"

[ "$(in_root sh -c 'command -v morvane')" = /usr/bin/morvane ] || fail "morvane is not on the path"
in_root morvane --version | grep -q '^Morvane Pro ' || fail "morvane does not run"
in_root morvane-dialup --folder /tmp status >/dev/null || fail "morvane-dialup does not run"
for exe in morvane morvane-dialup; do
    missing=$(in_root ldd "/usr/bin/$exe" | grep 'not found' || true)
    [ -z "$missing" ] || fail "$exe lacks libraries: $missing"
done
in_root dpkg-query -W -f='${Status}' morvane-pro | grep -q 'install ok installed' ||
    fail "the package is not installed"

echo "PASS: $(basename "$0")"
