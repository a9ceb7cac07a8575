#pragma once

#include "tools/art/Canvas.h"
#include "tools/art/PixelText.h"

// The four-octave keyboard at its panel position; every white key drawn pressed or at rest,
// every black key likewise. The first octave wears the modifier colours.
void drawKeyboard(Canvas& c, bool whitesPressed, bool blacksPressed);

// The pressed-key sheet (790 x 200): each key's pressed look at its sheet position.
juce::Image makeKeySheet();

// The strum plate with its twelve zones and the band for the note names beneath it.
void drawStrumPlate(Canvas& c);
