#!/usr/bin/env bash
# Makes every committed resource again, in one go: the typefaces and the panel pictures
# (tools/regenerate-art.sh), then the factory banks' preset files and archive, measured by
# the level meter before they are written (tools/factory-bank/build.py).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TALVIK_ART_BUILD:-$root/build-art}"

TALVIK_ART_BUILD="$build" "$root/tools/regenerate-art.sh" "$@"

cmake --build "$build" --target talvik_bank_meter -j"$(nproc)"
TALVIK_BANK_METER="$build/tools/factory-bank/meter/talvik_bank_meter" \
    python3 "$root/tools/factory-bank/build.py"
