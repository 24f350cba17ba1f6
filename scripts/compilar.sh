#!/usr/bin/env bash
# Configures and builds in ./build (release with debug information). Arguments name the targets
# to build (default: everything: application, tools, tests and benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache, when installed, keeps rebuilds of an unchanged file (another checkout, a clean build) short.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELMAR_BUILD_TESTS=ON -DQUELMAR_BUILD_BENCH=ON \
  "${launcher[@]}" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build -j"$(nproc)" --target "$@"
else
  cmake --build build -j"$(nproc)"
fi
