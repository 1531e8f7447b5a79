#!/usr/bin/env bash
# Builds the Debian package morvane-pro into build-package/ and prints its path. Installs the
# Debian packages the build needs when they are missing; tests and benchmarks are not built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MORVANE_PACKAGE_BUILD_DIR:-$root/build-package}
MORVANE_BUILD_DIR="$build" \
    MORVANE_CONFIGURE_ARGS="-DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF" \
    "$root/scripts/setup.sh"
cd "$build"
cpack -G DEB >/dev/null
ls "$build"/morvane-pro_*.deb
