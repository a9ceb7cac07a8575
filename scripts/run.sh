#!/usr/bin/env bash
# Installs what is missing, builds the standalone program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh --target TALVIK88_Standalone
exec "build/TALVIK88_artefacts/Release/Standalone/TALVIK-88"
