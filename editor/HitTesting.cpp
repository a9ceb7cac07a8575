/*
 * Maps a point in design pixels to the fader, switch, button, key display, plate zone or key it
 * lies on, using the fixed tables of the panel layout. Each row's window is derived from its table
 * position, and the first row in table order wins where windows overlap. Keys are found by
 * scanning the black keys of every octave before the white keys.
 */
#include "editor/HitTesting.h"

#include <algorithm>

using namespace panel;

namespace
{
// White keys answer above y 539, the last row of their faces.
constexpr int whiteKeyHitBottom = 539;

// Half-open: from is inside and to is not.
bool inWindow(int v, int from, int to)
{
    return v >= from && v < to;
}

// The first row, in table order, whose hit window holds the point, or -1.
template <typename Row, size_t numRows, typename WindowOf>
int32_t firstRowHit(const Row (&rows)[numRows], int x, int y, WindowOf windowOf)
{
    for (size_t row = 0; row < numRows; ++row)
        if (windowOf(rows[row]).contains(x, y))
            return (int32_t)row;
    return -1;
}
} // namespace

int32_t sliderRowAt(int x, int y)
{
    return firstRowHit(sliderLayout, x, y,
                       [](const SliderRow& s) {
                           // A fader answers in a 30 by 112 window that starts 3 pixels left of
                           // and above its position.
                           return PanelRect{s.x - 3, s.y - 3, 30, 112};
                       });
}

int32_t switchRowAt(int x, int y)
{
    return firstRowHit(switchHitAreas, x, y, [](const PanelRect& window) { return window; });
}

int32_t buttonRowAt(int x, int y)
{
    return firstRowHit(buttonLayout, x, y,
                       [](const ButtonRow& b) {
                           // A button answers in a 21 by 14 window that starts 2 pixels left of
                           // and above its position.
                           return PanelRect{b.x - 2, b.y - 2, 21, 14};
                       });
}

bool keyDisplayHit(const PanelRect& display, int x, int y)
{
    return inWindow(x, display.x - 2, display.right() + 2) &&
           inWindow(y, display.y - 2, display.bottom() + 2);
}

int32_t plateZoneForX(int x)
{
    // Multiplying before dividing keeps the zone boundaries exact, and the clamp holds x values
    // outside the plate to the end zones. For example, x at the plate's middle gives numPlateZones
    // / 2.
    return std::clamp((x - plateArea.x) * numPlateZones / plateArea.w, 0, numPlateZones - 1);
}

int32_t plateZoneAt(int x, int y)
{
    return plateArea.contains(x, y) ? plateZoneForX(x) : -1;
}

int32_t keyAt(int x, int y, bool& isBlack, int32_t& keyIndex)
{
    // Points above the keyboard or below the white keys' last face row hit no key.
    if (!inWindow(y, keyboardY, whiteKeyHitBottom))
        return -1;
    for (int32_t o = 0; o < numOctaves; ++o)
        for (int32_t j = 0; j < 5; ++j)
        {
            const int bx = blackKeyX(o, j);
            // A black key claims a point only above blackKeyHitBottom; a point lower down falls
            // through to the white key beneath it.
            if (inWindow(x, bx, bx + blackKeyWidth) && y < blackKeyHitBottom)
            {
                isBlack = true;
                keyIndex = j + 5 * o;
                return blackKeySemitones[j] + 12 * o + 36;
            }
        }
    for (int32_t i = 0; i < numWhiteKeys; ++i)
        if (inWindow(x, whiteKeyX(i), whiteKeyX(i) + whiteKeyWidth))
        {
            isBlack = false;
            keyIndex = i;
            // i / 7 is the octave and i % 7 the white key within it; for example, white key 8 is
            // 12 plus the semitone of white key 1, plus 36.
            return whiteKeySemitones[i % 7] + 12 * (i / 7) + 36;
        }
    return -1;
}
