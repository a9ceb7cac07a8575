#!/usr/bin/env bash
# Rebuilds the panel's typefaces and pictures from the glyph grids and the layout tables,
# writes them into resources/, and draws a preview of the panel at its defaults.
#
#   tools/regenerate-art.sh [PREVIEW.png]     (preview default: ${TMPDIR:-/tmp}/talvik-panel.png)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TALVIK_ART_BUILD:-$root/build-art}"
preview="${1:-${TMPDIR:-/tmp}/talvik-panel.png}"

# Debian's fontTools lives with the system interpreter.
python=""
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c "import fontTools" 2>/dev/null; then
        python="$candidate"
        break
    fi
done
if [ -z "$python" ]; then
    echo "regenerate-art: needs python3 with fontTools (apt-get install python3-fonttools)" >&2
    exit 1
fi

"$python" "$root/tools/fonts/build_fonts.py" "$root/resources/fonts"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALVIK_BUILD_TESTS=OFF -DTALVIK_BUILD_TOOLS=ON >/dev/null
cmake --build "$build" --target talvik_artgen -j8
"$build/tools/art/talvik_artgen_artefacts/Release/talvik_artgen" \
    --fonts "$root/resources/fonts" --out "$root/resources/images" --preview "$preview"
