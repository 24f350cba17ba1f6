#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application on its configured database
# (by default a SQLite file in the user's data folder, created on first start).
set -euo pipefail
here="$(dirname "$0")"
"$here/dependencias.sh"
"$here/compilar.sh" quelmar
exec "$here/../build/app/quelmar" "$@"
