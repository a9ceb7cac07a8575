#!/usr/bin/env bash
# Builds the libFuzzer targets in the clang build folder of the address sanitizer (the one
# scripts/test.sh also runs the unit tests in) and runs each for a bounded time on a
# temporary copy of its seeds, so that the repository stays clean. Exits non-zero when any
# input crashed a fuzzer or broke one of its checks; the inputs that did are kept in
# <build folder>/fuzz-artifacts.
#
# The reader's and the state block's fuzzers run a second time on long inputs, of a few hundred
# kilobytes, from long documents made for the run (tests/fuzz/long-seeds.py): there an input
# that takes more than a few seconds fails the run, since reading must take time linear in
# the length.
#
#   TALVIK_FUZZ_BUILD_DIR  build folder (default: build-asan in the repository, git-ignored)
#   TALVIK_FUZZ_SECONDS    time per fuzzer (default 60)
#   TALVIK_FUZZ_JOBS       build jobs (default 8)
set -euo pipefail

repo="$(cd "$(dirname "$0")/../.." && pwd)"
build="${TALVIK_FUZZ_BUILD_DIR:-$repo/build-asan}"
seconds="${TALVIK_FUZZ_SECONDS:-60}"
jobs="${TALVIK_FUZZ_JOBS:-8}"
fuzzers=(state_block preset_text document_reader)
# Each run: the fuzzer, and whether its inputs are long.
runs=(state_block preset_text document_reader document_reader:long state_block:long)
# The reader's fuzzer starts from the preset texts as well as from its own seeds.
declare -A extra_seeds=([document_reader]=preset_text)
short_options=(-timeout=30 -max_len=16384)
long_options=(-timeout=5 -max_len=262144 -len_control=0)

"$repo/scripts/configure-sanitized.sh" "$build" "address;undefined" -DTALVIK_BUILD_FUZZERS=ON
cmake --build "$build" -j"$jobs" --target "${fuzzers[@]/#/talvik_fuzz_}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf "$build/fuzz-artifacts"

status=0
summary=()
for run in "${runs[@]}"; do
    name="${run%%:*}"
    label="talvik_fuzz_$name"
    options=("${short_options[@]}")
    corpus="$work/corpus-$name"
    artifacts="$work/artifacts-$name"
    if [ "$run" != "$name" ]; then
        label="$label (long inputs)"
        options=("${long_options[@]}")
        corpus="$work/corpus-$name-long"
        artifacts="$work/artifacts-$name-long"
    fi
    mkdir -p "$corpus" "$artifacts"
    cp "$repo/tests/fuzz/seeds/$name/"* "$corpus/"
    if [ -n "${extra_seeds[$name]:-}" ]; then
        cp "$repo/tests/fuzz/seeds/${extra_seeds[$name]}/"* "$corpus/"
    fi
    if [ "$run" != "$name" ]; then
        if [ "$name" = state_block ]; then
            python3 "$repo/tests/fuzz/long-seeds.py" "$corpus" --state-block
        else
            python3 "$repo/tests/fuzz/long-seeds.py" "$corpus"
        fi
    fi

    echo "=== $label for ${seconds} s"
    # TMPDIR keeps the fuzzer's temporary home folder inside the work folder.
    log="$work/log-$(basename "$corpus")"
    exit_code=0
    TMPDIR="$work" "$build/tests/fuzz/talvik_fuzz_$name" \
        -max_total_time="$seconds" -rss_limit_mb=4096 "${options[@]}" \
        -dict="$repo/tests/fuzz/document.dict" -artifact_prefix="$artifacts/" \
        -print_final_stats=1 "$corpus" 2>&1 | tee "$log" || exit_code=$?

    if [ "$exit_code" -eq 0 ] && [ -z "$(ls -A "$artifacts")" ]; then
        summary+=("$label: found nothing ($(grep -m1 -o 'Done [0-9]* runs' "$log" || echo 'no run count'))")
        continue
    fi

    status=1
    summary+=("$label: FAULT, exit code $exit_code")
    while IFS= read -r line; do
        summary+=("  $line")
    done < <({ grep -E 'ERROR|SUMMARY|invariant|runtime error' "$log" | head -n 8
               grep -E '^ +#[0-9]+ 0x' "$log" | head -n 12; } | cut -c1-200)
    if [ -n "$(ls -A "$artifacts")" ]; then
        kept="$build/fuzz-artifacts/$(basename "$artifacts" | sed 's/^artifacts-//')"
        mkdir -p "$kept"
        cp "$artifacts/"* "$kept/"
        for input in "$artifacts/"*; do
            # A long input is written compressed: the slow ones repeat a few bytes.
            summary+=("  input $(basename "$input") ($(stat -c %s "$input") bytes), kept in $kept, gzip then base64:")
            while IFS= read -r line; do
                summary+=("  $line")
            done < <(gzip -9 -c "$input" | head -c 65536 | base64 -w 100)
        done
    fi
done

echo "=== fuzzing, fuzzer by fuzzer"
printf '%s\n' "${summary[@]}"
if [ "$status" -ne 0 ]; then
    echo "fuzzing found faults"
else
    echo "fuzzing found nothing"
fi
exit "$status"
