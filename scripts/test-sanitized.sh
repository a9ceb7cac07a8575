#!/usr/bin/env bash
# The engine and preset unit tests under sanitizers, each build in a clang folder of its own:
# - build-asan: all of talvik_tests under the address and undefined-behaviour sanitizers,
#   leaks included (the fuzzers are built and run in this folder too);
# - build-tsan: every test suite of talvik_tests whose name ends in "Threads" under the
#   thread sanitizer. A filter that matches no test fails: it would check nothing.
# Any sanitizer report fails the run. Only these test binaries are built there.
#   TALVIK_TEST_JOBS  build jobs (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${TALVIK_TEST_JOBS:-$(nproc)}"
threads_filter='*Threads.*'

# Every test makes a home folder of its own inside this one.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

scripts/configure-sanitized.sh build-asan "address;undefined" -DTALVIK_BUILD_FUZZERS=ON
cmake --build build-asan --parallel "$jobs" --target talvik_tests
echo "=== talvik_tests under the address and undefined-behaviour sanitizers"
HOME="$home" TMPDIR="$home" \
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    build-asan/tests/talvik_tests --gtest_shuffle

scripts/configure-sanitized.sh build-tsan thread
cmake --build build-tsan --parallel "$jobs" --target talvik_tests
threaded="$(build-tsan/tests/talvik_tests --gtest_list_tests --gtest_filter="$threads_filter" | grep -c '^  ' || true)"
if [ "$threaded" -eq 0 ]; then
    echo "no test of talvik_tests matches $threads_filter: the thread sanitizer would check nothing"
    exit 1
fi
echo "=== $threaded tests of talvik_tests ($threads_filter) under the thread sanitizer"
HOME="$home" TMPDIR="$home" \
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    build-tsan/tests/talvik_tests --gtest_filter="$threads_filter" --gtest_shuffle
