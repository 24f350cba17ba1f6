#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite on SQLite and on a throwaway
# PostgreSQL cluster (pg_virtualenv), ending in CTest's summary.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/dependencias.sh"
"$here/compilar.sh"
cd "$here/../build"
export QT_QPA_PLATFORM=offscreen
pg_virtualenv -t -o fsync=off ctest --output-on-failure -j"$(nproc)" "$@"
