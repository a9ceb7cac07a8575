#!/usr/bin/env bash
# Configures a clang build folder in which the instrument's library and the unit tests run
# under sanitizers (cmake/TalvikSanitizers.cmake):
#   scripts/configure-sanitized.sh <build folder> <sanitizers> [more cmake options]
# for example build-asan "address;undefined", or build-tsan "thread". Lightly optimised and
# with line tables only: a short build, fast enough tests and readable reports.
set -euo pipefail
cd "$(dirname "$0")/.."

build="$1"
sanitizers="$2"
shift 2
cmake -S . -B "$build" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTALVIK_SANITIZE="$sanitizers" "$@"
