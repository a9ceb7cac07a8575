#!/usr/bin/env bash
# Configures and builds TALVIK-88 (the VST3 plug-in, the standalone program, the tests
# and the benches) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)" "$@"
