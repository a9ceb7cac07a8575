#pragma once

// Which control of the panel a point in design pixels hits. Every window is half-open.

#include "editor/PanelLayout.h"

#include <cstdint>

// The first fader, switch or button row whose window holds the point, or -1.
int32_t sliderRowAt(int x, int y);
int32_t switchRowAt(int x, int y);
int32_t buttonRowAt(int x, int y);

// A key display, grown by 2 pixels on every side, holds the point.
bool keyDisplayHit(const panel::PanelRect& display, int x, int y);

// The strum-plate zone under x: the plate's full width divided into exact twelfths, kept to 0..11.
int32_t plateZoneForX(int x);

// The zone of a point on the strum plate, or -1 when the point lies outside the plate.
int32_t plateZoneAt(int x, int y);

// The on-screen key under the point: -1 for none, else 36 plus the key's semitone counted from
// the keyboard's left end (0..47). Also gives whether it is a black key and its key index
// (white keys 0..27, black key j of octave o is j + 5 * o). Black keys are tested first.
int32_t keyAt(int x, int y, bool& isBlack, int32_t& keyIndex);
