#pragma once

// Paints the whole 800 x 600 panel, layer by layer, from the panel pictures, the layout tables
// and what the instrument shows at this moment. The editor paints itself with it, and the
// artwork generator draws its preview of the panel with it.

#include "editor/PanelLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// The version line of the version box and the presets menu.
inline constexpr const char* versionLine = "TALVIK-88  V0.9.7";

// The five pictures the panel is painted from.
struct PanelImages
{
    juce::Image panel;     // the background
    juce::Image active;    // the pressed look of the panel
    juce::Image controls;  // the control sprite sheet
    juce::Image keys;      // the pressed-key sprite sheet
    juce::Image monoLabel; // the small label over the mono button
};

// The title line, readout and legend typefaces.
struct PanelFonts
{
    juce::Font display;
    juce::Font readout;
    juce::Font legend;
};

// The editor's own state that the panel shows.
struct PanelShownState
{
    bool keySetMode = false;
    int32_t pressedButton = -1;
    int32_t heldKey = -1;
    bool heldKeyIsBlack = false;
    int32_t plateZone = -1;
    bool plateTouched = false;
    bool displayHovered = false;
    int32_t chordRootNote = -1;
    int32_t presetButtonFlash[3] = {0, 0, 0};
    int32_t plateNotes[12] = {48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, 67};
    juce::String messageText;
    int32_t messageCountdown = 0;
    juce::String currentPresetName = "INIT";
    juce::String chordNameText;
    juce::String chordNotesText;
    juce::String chordInfoText;
};

// The instrument's values that the panel shows, all read at one moment. The panel is painted
// from these and the editor's own state alone, so two equal readings paint the same picture.
struct PanelValues
{
    float faders[panel::numSliderRows] = {};   // normalised, by fader row
    float switches[panel::numSwitchRows] = {}; // plain, by switch row
    float buttons[panel::numButtonRows] = {};  // plain value of each button row's parameter
    float keyRoot = 0.0f;
    float keyScale = 0.0f;
    float modOct = 0.0f;
    float plateHold = 0.0f;
    uint32_t modifierMask = 0;
    uint32_t lastRootLatchMask = 0; // the latched modifiers of the last chord root
    int32_t voiceNotes[6] = {-1, -1, -1, -1, -1, -1};
};

// What the panel asks of the instrument, each value at the moment it is asked for.
class PanelValueSource
{
public:
    virtual ~PanelValueSource() = default;

    // Plain and normalised parameter values by id, 0 for an id that names no parameter.
    virtual float rawValue(const char* paramId) const = 0;
    virtual float normalisedValue(const char* paramId) const = 0;

    virtual uint32_t modifierMask() const = 0;
    virtual uint32_t latchMask(int32_t pitchClass) const = 0;
    virtual int32_t lastRootPitchClass() const = 0;
    virtual int32_t voiceNote(int32_t voice) const = 0;
};

// How a text is put on the panel.
class PanelTextRenderer
{
public:
    virtual ~PanelTextRenderer() = default;

    virtual void drawText(juce::Graphics& g, const juce::Font& font, float height, const juce::String& text,
                          const juce::Rectangle<int>& area, int justification, juce::Colour textColour,
                          juce::Colour shadowColour, int yOffset) = 0;
};

// Both at once, as the artwork generator's preview hands them to the painter.
class PanelSource : public PanelValueSource, public PanelTextRenderer
{
};

// Everything the panel shows of the instrument, read now.
PanelValues readPanelValues(const PanelValueSource& source);

// The title line's text: the message while it counts down, else the preset name; it is painted
// in capitals.
const juce::String& titleLineText(const PanelShownState& shown);

// A preset button shows its pressed look while its flash counts down.
inline bool isFlashShown(int32_t ticksLeft)
{
    return ticksLeft > 0;
}

// Paints the panel from the instrument's values as read now.
void paintPanel(juce::Graphics& g, const PanelImages& images, const PanelFonts& fonts,
                const PanelShownState& shown, PanelSource& source);
// Paints the panel from values read before.
void paintPanel(juce::Graphics& g, const PanelImages& images, const PanelFonts& fonts,
                const PanelShownState& shown, const PanelValues& values, PanelTextRenderer& text);
