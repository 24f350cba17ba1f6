#!/usr/bin/env bash
# Configures and builds in ./build (release with debug information). Arguments name the targets
# to build (default: everything: application, tools, tests and benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELMAR_BUILD_TESTS=ON -DQUELMAR_BUILD_BENCH=ON >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build -j"$(nproc)" --target "$@"
else
  cmake --build build -j"$(nproc)"
fi
