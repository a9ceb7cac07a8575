#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit and editor
# tests (under a virtual X server), the VST3 host test and the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh

xvfb-run -a --server-args="-screen 0 1280x1024x24" \
    ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600

if [ -x tests/fuzz/run-fuzzers.sh ]; then
    TALVIK_FUZZ_JOBS="$(nproc)" tests/fuzz/run-fuzzers.sh
fi
echo "All tests passed."
