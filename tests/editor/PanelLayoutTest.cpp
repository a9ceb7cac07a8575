/*
 * Checks the panel's static layout tables against the instrument's parameters and against each
 * other, without building the editor. LayoutHolder wraps createParameterLayout in a value tree
 * state, so ids from the slider, switch and button rows can be looked up and their choices read.
 * The other tests check geometry alone: LED placement, the key tables, mouse windows that stay
 * inside the panel and never overlap, and the plate zones and switch hit areas.
 */
#include "editor/PanelLayout.h"
#include "engine/Parameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace panel;

namespace
{
// A bare processor that holds the instrument's parameter layout, so the tables can be checked
// against the parameters without starting the whole instrument.
struct LayoutHolder : juce::AudioProcessor
{
    LayoutHolder() : state(*this, nullptr, "PARAMS", createParameterLayout()) {}

    // The overrides below only satisfy juce::AudioProcessor's pure virtuals; the tests use nothing
    // of this processor but its state.
    const juce::String getName() const override { return "layout"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}

    juce::AudioProcessorValueTreeState state;
};

// Button rows with either id are skipped by the parameter check below, so they are not required to
// name a parameter.
bool isEditorOnlyId(const char* id)
{
    return std::strcmp(id, "__set") == 0 || std::strcmp(id, "__min") == 0;
}

// The comparisons are strict, so rectangles whose edges only meet, with one's right() equal to the
// other's x, do not count as overlapping.
bool overlap(const PanelRect& a, const PanelRect& b)
{
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The mouse windows of every control, as the editor hit-tests them.
std::vector<std::pair<std::string, PanelRect>> hitWindows()
{
    // Slider and button windows are built from the row origins with fixed margins and sizes.
    // Switch windows and the named areas come from the layout, and the key root and scale windows
    // are literal rectangles.
    std::vector<std::pair<std::string, PanelRect>> windows;
    for (int i = 0; i < numSliderRows; ++i)
        windows.push_back(
            {"slider " + std::to_string(i), {sliderLayout[i].x - 3, sliderLayout[i].y - 3, 30, 112}});
    for (int i = 0; i < numSwitchRows; ++i)
        windows.push_back({"switch " + std::to_string(i), switchHitAreas[i]});
    for (int i = 0; i < numButtonRows; ++i)
        windows.push_back(
            {"button " + std::to_string(i), {buttonLayout[i].x - 2, buttonLayout[i].y - 2, 21, 14}});
    windows.push_back({"key root", {18, 276, 90, 15}});
    windows.push_back({"scale", {18, 312, 90, 15}});
    windows.push_back({"preset previous", presetPrevArea});
    windows.push_back({"preset next", presetNextArea});
    windows.push_back({"presets menu", presetMenuArea});
    windows.push_back({"display", displayArea});
    windows.push_back({"strum plate", plateArea});
    windows.push_back({"keyboard", {keyboardX, keyboardY, numWhiteKeys * whiteKeyPitch, whiteKeyHeight}});
    return windows;
}
} // namespace

// getParameter returns nullptr for an unknown id, so a misspelt or removed id in any table fails
// here with that id printed.
TEST(PanelLayout, EveryRowDrivesAParameterOfTheInstrument)
{
    LayoutHolder holder;
    for (const auto& row : sliderLayout)
        EXPECT_NE(holder.state.getParameter(row.paramId), nullptr) << row.paramId;
    for (const auto& row : switchLayout)
        EXPECT_NE(holder.state.getParameter(row.paramId), nullptr) << row.paramId;
    for (const auto& row : buttonLayout)
        if (!isEditorOnlyId(row.paramId))
        {
            EXPECT_NE(holder.state.getParameter(row.paramId), nullptr) << row.paramId;
        }
}

// dynamic_cast yields null for any id that is not a choice parameter, so only choice buttons are
// range-checked to 0 up to choices.size() - 1. Every switch must be a two-choice parameter, and
// the ASSERT stops the test at the first switch that is not.
TEST(PanelLayout, ChoiceButtonsSelectAnExistingChoice)
{
    LayoutHolder holder;
    for (const auto& row : buttonLayout)
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*>(holder.state.getParameter(row.paramId)))
        {
            EXPECT_GE(row.value, 0) << row.label;
            EXPECT_LT(row.value, choice->choices.size()) << row.label;
        }
    for (const auto& row : switchLayout)
    {
        auto* choice = dynamic_cast<juce::AudioParameterChoice*>(holder.state.getParameter(row.paramId));
        ASSERT_NE(choice, nullptr) << row.paramId;
        EXPECT_EQ(choice->choices.size(), 2) << row.paramId;
    }
}

// The choice counts are asserted first so the index loops below cannot read past either choice
// array.
TEST(PanelLayout, NameTablesMatchTheKeyChoices)
{
    LayoutHolder holder;
    auto* root = dynamic_cast<juce::AudioParameterChoice*>(holder.state.getParameter("key_root"));
    auto* scale = dynamic_cast<juce::AudioParameterChoice*>(holder.state.getParameter("key_scale"));
    ASSERT_NE(root, nullptr);
    ASSERT_NE(scale, nullptr);
    ASSERT_EQ(root->choices.size(), 12);
    ASSERT_EQ(scale->choices.size(), 9);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(root->choices[i], juce::String(panel::noteNames[i]));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(scale->choices[i], juce::String(panel::scaleNames[i]));
    const char* modifiers[12] = {"BASS", "6",   "7",    "11",   "9", "MAJ",
                                 "SUS2", "MIN", "M7B5", "SUS4", "5", "DIM"};
    for (int i = 0; i < 12; ++i)
        EXPECT_STREQ(panel::modifierNames[i], modifiers[i]);
}

// Rows 7 and 10 are the transpose steps, +1 and -1, and have -1 for both LED coordinates. Every
// other LED sits exactly 19 pixels right of its face and 1 or 2 pixels below its top.
TEST(PanelLayout, StepButtonsHaveNoLedAndEveryOtherLedSitsRightOfItsFace)
{
    for (int i = 0; i < numButtonRows; ++i)
    {
        const auto& row = buttonLayout[i];
        if (i == 7 || i == 10)
        {
            EXPECT_STREQ(row.paramId, "transpose");
            EXPECT_EQ(row.ledX, -1);
            EXPECT_EQ(row.ledY, -1);
            EXPECT_EQ(row.value, i == 7 ? 1 : -1);
            continue;
        }
        EXPECT_EQ(row.ledX, row.x + 19) << row.label;
        EXPECT_GE(row.ledY - row.y, 1) << row.label;
        EXPECT_LE(row.ledY - row.y, 2) << row.label;
    }
    // The range buttons run from 4' at the top to 16' at the bottom.
    EXPECT_EQ(buttonLayout[0].value, 2);
    EXPECT_EQ(buttonLayout[2].value, 0);
    EXPECT_LT(buttonLayout[0].y, buttonLayout[2].y);
}

// Each semitone must be white or black but not both, and its index must map back to the same
// semitone.
TEST(PanelLayout, KeyTablesAreComplementary)
{
    for (int s = 0; s < 12; ++s)
    {
        EXPECT_NE(whiteKeyIndex[s] >= 0, blackKeyIndex[s] >= 0) << "semitone " << s;
        if (whiteKeyIndex[s] >= 0)
            EXPECT_EQ(whiteKeySemitones[whiteKeyIndex[s]], s);
        else
            EXPECT_EQ(blackKeySemitones[blackKeyIndex[s]], s);
    }
    // Each black key stands over the gap between its two white neighbours.
    for (int j = 0; j < 5; ++j)
    {
        // The white key a semitone below a black key is its left neighbour. The black key must
        // start before the boundary at whiteKeyPitch * (leftWhite + 1) and end after it.
        const int semitone = blackKeySemitones[j];
        const int leftWhite = whiteKeyIndex[semitone - 1];
        EXPECT_LT(blackKeyOffsets[j], whiteKeyPitch * (leftWhite + 1));
        EXPECT_GT(blackKeyOffsets[j] + blackKeyWidth, whiteKeyPitch * (leftWhite + 1));
    }
    EXPECT_EQ(whiteKeyX(numWhiteKeys - 1) + whiteKeyWidth, 790);
    EXPECT_EQ(blackKeyX(3, 4) + blackKeyWidth, 9 + 3 * 196 + 177);
}

// Each pair is compared once, with b starting at a + 1, and a failure names both controls.
TEST(PanelLayout, NoTwoControlsShareAMouseWindow)
{
    const auto windows = hitWindows();
    for (size_t a = 0; a < windows.size(); ++a)
    {
        const auto& r = windows[a].second;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= panelWidth && r.bottom() <= panelHeight)
            << windows[a].first;
        for (size_t b = a + 1; b < windows.size(); ++b)
            EXPECT_FALSE(overlap(r, windows[b].second)) << windows[a].first << " and " << windows[b].first;
    }
}

// Each switch hit area reaches 3 pixels left of and above the knob track, and ends 17 pixels right
// of its x and 16 pixels below yBottom.
TEST(PanelLayout, PlateZonesAndFixedAreas)
{
    EXPECT_EQ(plateZoneWidth, 48);
    EXPECT_EQ(plateArea.x + plateZoneWidth * 11, 733);
    EXPECT_EQ(plateArea.right(), 789);
    for (int i = 0; i < numSwitchRows; ++i)
    {
        const auto& row = switchLayout[i];
        const auto& hit = switchHitAreas[i];
        EXPECT_EQ(hit.x, row.x - 3);
        EXPECT_EQ(hit.y, row.yTop - 3);
        EXPECT_EQ(hit.right(), row.x + 17);
        EXPECT_EQ(hit.bottom(), row.yBottom + 16);
    }
    // The mono button's face is copied from the button 24 pixels above it.
    EXPECT_EQ(buttonLayout[monoButtonRow].y - buttonLayout[monoButtonRow - 1].y, 24);
    // The copied face and socket must move by exactly the 24 pixels that separate the mono row
    // from the row above it.
    EXPECT_EQ(monoFaceSource.y + 24, monoFaceCopyY);
    EXPECT_EQ(monoSocketSource.y + 24, monoSocketCopyY);
}
