/*
 * Checks how PanelSnapshot values are compared: showsSame decides whether two snapshots paint the
 * same panel, and needsRepaint must always be its opposite. A countdown counts only when it
 * reaches zero, and a preset name hidden under a message does not count at all. Any change to
 * values counts, down to a single float step.
 */
#include "editor/PanelSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

TEST(PanelSnapshot, ComparesWhatThePanelShows)
{
    struct Case
    {
        const char* change;
        std::function<void(PanelSnapshot&)> make;
        bool showsSame;
    };
    const Case cases[] = {
        {"nothing", [](PanelSnapshot&) {}, true},
        {"a message's countdown", [](PanelSnapshot& s) { s.shown.messageCountdown = 12; }, true},
        {"a message running out", [](PanelSnapshot& s) { s.shown.messageCountdown = 0; }, false},
        {"another message", [](PanelSnapshot& s) { s.shown.messageText = "SAVED  PAD"; }, false},
        {"the preset name under a message", [](PanelSnapshot& s) { s.shown.currentPresetName = "Pad"; },
         true},
        {"a flash's count", [](PanelSnapshot& s) { s.shown.presetButtonFlash[2] = 1; }, true},
        {"a flash running out", [](PanelSnapshot& s) { s.shown.presetButtonFlash[2] = 0; }, false},
        {"a fader by the least step",
         [](PanelSnapshot& s) { s.values.faders[7] = std::nextafter(0.5f, 1.0f); }, false},
        {"a switch", [](PanelSnapshot& s) { s.values.switches[1] = 1.0f; }, false},
        {"a voice note", [](PanelSnapshot& s) { s.values.voiceNotes[5] = 72; }, false},
        {"a latch of the last root", [](PanelSnapshot& s) { s.values.lastRootLatchMask = 4; }, false},
        {"a chord readout", [](PanelSnapshot& s) { s.shown.chordInfoText = "V IN D MINOR  "; }, false},
        {"a plate note", [](PanelSnapshot& s) { s.shown.plateNotes[11] = 69; }, false},
        {"the mouse over the display", [](PanelSnapshot& s) { s.shown.displayHovered = true; }, false},
    };

    // The base has a running message and flash, so changes to their counts while nonzero can be
    // checked as invisible. Fader 7 sits at 0.5 so that nextafter moves it by one step.
    PanelSnapshot shown;
    shown.shown.messageText = "TRANSPOSE  +1";
    shown.shown.messageCountdown = 20;
    shown.shown.presetButtonFlash[2] = 3;
    shown.values.faders[7] = 0.5f;
    for (const auto& c : cases)
    {
        auto now = shown;
        c.make(now);
        EXPECT_EQ(showsSame(shown, now), c.showsSame) << c.change;
        EXPECT_EQ(needsRepaint(shown, now), !c.showsSame) << c.change;
    }
}

TEST(PanelSnapshot, AValueThatIsNotANumberIsPaintedOnce)
{
    PanelSnapshot shown;
    shown.values.faders[0] = std::nanf("");
    // With plain float equality NaN would never equal itself, so a NaN value would ask for a
    // repaint on every comparison.
    EXPECT_TRUE(showsSame(shown, shown));
}

TEST(PanelSnapshot, NothingAskedForYetNeedsARepaint)
{
    // A nullopt previous snapshot, with nothing asked for yet, must need a repaint.
    EXPECT_TRUE(needsRepaint(std::nullopt, PanelSnapshot{}));
}
