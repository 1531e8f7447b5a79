#!/usr/bin/env bash
# Configures and builds the clang tree of the sanitize and fuzz tiers: every target compiled with
# AddressSanitizer and UndefinedBehaviorSanitizer (any report ends the program), plus libFuzzer
# coverage. Only what those tiers run is built. Usage: scripts/sanitize-build.sh TARGET...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MORVANE_SANITIZE_BUILD_DIR:-$root/build-sanitize}
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" \
    -DMORVANE_SANITIZE=ON -DMORVANE_FUZZ=ON -DMORVANE_BUILD_BENCH=OFF
fi
cmake --build "$build" -j "$(nproc)" --target "$@"
