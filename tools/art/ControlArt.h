#pragma once

#include "tools/art/Canvas.h"
#include "tools/art/PixelText.h"

// The moving and lighting parts of the panel, drawn where the layout tables put them.
void drawFaderCap(Canvas& c, int x, int y);
void drawSwitchKnob(Canvas& c, int x, int y);
void drawLed(Canvas& c, int x, int y);
// The dark socket with its unlit LED, for the LED whose top-left is (ledX, ledY).
void drawLedSocket(Canvas& c, int ledX, int ledY);
// A button face at rest, for the button row position (x, y): the face spans x-1..x+17 and
// y-1..y+10, with a one-pixel shadow to its right and below.
void drawButtonFace(Canvas& c, int x, int y);
// The pressed face, 19 x 12 pixels from (left, top).
void drawButtonPressed(Canvas& c, int left, int top);
void drawMarker(Canvas& c, int x, int y);

// The control sprite sheet (231 x 53) with every sprite at its source rectangle.
juce::Image makeControlSheet();
// The small "MONO" label image (22 x 7) shown over the mono button.
juce::Image makeMonoLabel(const ArtFonts& fonts);
