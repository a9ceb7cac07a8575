#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit and editor
# tests (under a virtual X server), the VST3 host test, the unit tests under the address,
# undefined-behaviour and thread sanitizers, and the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh

xvfb-run -a --server-args="-screen 0 1280x1024x24" \
    ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600

TALVIK_TEST_JOBS="$(nproc)" scripts/test-sanitized.sh
TALVIK_FUZZ_JOBS="$(nproc)" tests/fuzz/run-fuzzers.sh
echo "All tests passed."
