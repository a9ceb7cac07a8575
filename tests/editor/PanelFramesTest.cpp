#include "EditorHarness.h"
#include "ScreenWindow.h"

#include "editor/PanelLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace panel;

namespace
{
bool samePixels(const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;
    const juce::Image::BitmapData da(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db(b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp(da.getLinePointer(y), db.getLinePointer(y),
                        (size_t)(a.getWidth() * da.pixelStride)) != 0)
            return false;
    return true;
}

// One change of what the panel shows, made as the instrument or the musician makes it.
struct Change
{
    const char* kind;
    std::function<void(EditorHarness&)> make;
};

void playChord(EditorHarness& h)
{
    {
        const juce::SpinLock::ScopedLockType lock(h.proc().chordLock);
        h.proc().currentChord.notes = {62, 65, 69};
        h.proc().currentChord.name = "Dm";
        h.proc().currentChord.degree = 0;
        h.proc().currentChord.rootNote = 62;
    }
    h.proc().uiRevision.fetch_add(1);
}

const Change changes[] = {
    {"a fader the host moves", [](EditorHarness& h) { h.set("vcf_freq", 10.0f); }},
    {"a light", [](EditorHarness& h) { h.set("chorus", 2.0f); }},
    {"a message", [](EditorHarness& h) { h.ed().showMessage("SAVED  GLASS HARP"); }},
    {"a chord readout", playChord},
    {"a sounding voice", [](EditorHarness& h) { h.proc().voiceNotes[2].store(64); }},
    {"a held modifier", [](EditorHarness& h) { h.proc().modifierMask.store(1u << 7); }},
    {"the mouse over the display", [](EditorHarness& h) { h.ed().mouseMove(h.mouseAt(60, 30)); }},
    {"a button the mouse holds down",
     [](EditorHarness& h) { h.press(buttonLayout[6].x + 8, buttonLayout[6].y + 6); }},
};
} // namespace

// The editor open in a window at one UI size, its first frame shown.
class PanelFrames : public ::testing::TestWithParam<int>
{
protected:
    PanelFrames()
    {
        h.ed().applyUiScale(GetParam());
        window = std::make_unique<ScreenWindow>(h.ed());
        h.ed().timerCallback();
        window->show();
    }

    // One timer tick; whether it asked the window for a repaint.
    bool tickAsksForRepaint()
    {
        h.ed().timerCallback();
        return window->screen().hasPendingRepaints();
    }

    EditorHarness h;
    std::unique_ptr<ScreenWindow> window;
};

TEST_P(PanelFrames, AnIdlePanelAsksForNoPaint)
{
    // The processor runs silent blocks between the ticks, as a device drives it; its first
    // block sets the strum plate to the key, which the first tick after it shows.
    h.proc().prepareToPlay(48000.0, 512);
    juce::AudioBuffer<float> audio(2, 512);
    juce::MidiBuffer midi;
    for (int tick = 0; tick < 10; ++tick)
    {
        h.proc().processBlock(audio, midi);
        EXPECT_EQ(tickAsksForRepaint(), tick == 0) << "tick " << tick;
        window->show();
    }
}

TEST_P(PanelFrames, EveryChangeShowsAsAWholeRepaintShowsIt)
{
    for (const auto& change : changes)
    {
        const auto before = window->show().createCopy();
        change.make(h);
        EXPECT_TRUE(tickAsksForRepaint()) << change.kind;
        const auto shown = window->show().createCopy();
        EXPECT_FALSE(samePixels(shown, before)) << change.kind << " changes the picture";
        EXPECT_TRUE(samePixels(shown, window->showRepaintedWhole())) << change.kind;
        EXPECT_FALSE(tickAsksForRepaint()) << "once " << change.kind << " is shown";
    }
}

TEST_P(PanelFrames, CountdownsThatRunOutAreShownGone)
{
    const auto idle = window->show().createCopy();
    h.ed().showMessage("TRANSPOSE  +1");
    h.ed().presetButtonFlash[1] = 5;
    ASSERT_TRUE(tickAsksForRepaint());
    window->show();

    for (int tick = 2; tick <= 30; ++tick)
    {
        // The flash goes on the fifth tick, the message on the thirtieth; the ticks between
        // change nothing the panel shows.
        const bool goes = tick == 5 || tick == 30;
        ASSERT_EQ(tickAsksForRepaint(), goes) << "tick " << tick;
        if (goes)
        {
            const auto shown = window->show().createCopy();
            EXPECT_TRUE(samePixels(shown, window->showRepaintedWhole())) << "tick " << tick;
        }
    }
    EXPECT_TRUE(samePixels(window->show(), idle)) << "the preset name is back";
}

TEST_P(PanelFrames, AWindowPaintBetweenTicksLeavesNoStalePart)
{
    // The window system repaints the part of the fader while the host has it elsewhere; the
    // host moves it back before the tick.
    const auto& row = sliderLayout[7];
    ASSERT_STREQ(row.paramId, "vcf_freq");
    const auto fader = window->getLocalArea(
        &h.ed(), juce::Rectangle<int>(row.x, row.y, sliderCapWidth, sliderTravel + sliderCapSprite.h));
    h.set("vcf_freq", 10.0f);
    window->screen().repaint(fader);
    window->show();
    h.set("vcf_freq", 90.0f);

    EXPECT_TRUE(tickAsksForRepaint());
    const auto shown = window->show().createCopy();
    EXPECT_TRUE(samePixels(shown, window->showRepaintedWhole()));
}

TEST_P(PanelFrames, AnExposureWithNothingChangedPaintsThePanelAgain)
{
    const auto shown = window->show().createCopy();
    EXPECT_FALSE(tickAsksForRepaint());
    window->screen().repaint(window->getLocalBounds());
    EXPECT_TRUE(samePixels(window->show(), shown));
}

INSTANTIATE_TEST_SUITE_P(UiSizes, PanelFrames, ::testing::Values(50, 100, 150, 200),
                         [](const ::testing::TestParamInfo<int>& size)
                         { return std::to_string(size.param) + "Percent"; });
