#pragma once

#include "editor/PanelSnapshot.h"
#include "editor/PixelLnF.h"
#include "editor/PixelText.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TK88Processor;

// The instrument's panel: one fixed picture of 800 x 600 design pixels with no child
// components, painted from the embedded pictures and typefaces, hit-tested against the layout
// tables and refreshed by polling the processor every 33 ms. Its members are public so that
// the tests read them directly.
class TK88Editor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    explicit TK88Editor(TK88Processor& owner);
    ~TK88Editor() override;

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void timerCallback() override;

    // A status message in the title line for 30 timer ticks.
    void showMessage(const juce::String& text);
    // Sets a parameter to a plain value, snapped to its range, with host notification and no
    // change gesture; an id that names no parameter does nothing.
    void setParameterValue(juce::StringRef paramId, float plainValue);
    // A parameter's plain value, 0 for an id that names no parameter.
    float getParameterValue(juce::StringRef paramId) const;
    static juce::Image loadImageFromData(const void* data, int numBytes);

    // What the panel shows at this moment: the editor's own state and the processor's values.
    PanelSnapshot takePanelSnapshot() const;

    // Panel text in the pixel style, through the rendered-text cache.
    void drawPixelText(juce::Graphics& g, const juce::Font& font, float height, const juce::String& text,
                       const juce::Rectangle<int>& area, int justification, juce::Colour textColour,
                       juce::Colour shadowColour, int yOffset);

    // The UI size menu of a right click, and the key-root (1) and scale (2) menus.
    juce::PopupMenu createUiSizeMenu();
    void showUiSizeMenu(const juce::MouseEvent& event);
    void applyUiScale(int percent);
    juce::PopupMenu createKeyMenu(int menuId);
    void showKeyMenu(int menuId);
    void onRootMenuResult(int result);
    void onScaleMenuResult(int result);

    // The presets menu, the save dialog and stepping through the preset library.
    juce::PopupMenu createPresetsMenu(const juce::Array<juce::File>& presets);
    void showPresetsMenu();
    void handlePresetsMenuResult(int result, const juce::Array<juce::File>& presets);
    std::unique_ptr<juce::FileChooser> createSavePresetChooser(const juce::File& initialFile);
    void savePresetToFile(const juce::FileChooser& chooser);
    void savePresetAs(const juce::File& chosenFile);
    // True when the file read as a preset and was loaded.
    bool loadPresetFile(const juce::File& file);
    void stepUserPreset(int direction);

    //==============================================================================
    PixelTextCache textImageCache;
    TK88Processor& processorRef;
    juce::Image panelImage;
    juce::Image activeImage;
    juce::Image controlSprites;
    juce::Image keyboardSprites;
    juce::Image monoLabelImage;
    juce::Font displayFont;
    juce::Font readoutFont;
    juce::Font legendFont;
    int32_t draggedSlider = -1;
    int32_t draggedSwitch = -1;
    int32_t pressedButton = -1;
    int32_t heldKey = -1;
    bool heldKeyIsBlack = false;
    int32_t plateZone = -1;
    bool plateTouched = false;
    bool displayHovered = false;
    bool keySetMode = false;
    PixelLnF pixelLnF;
    // The clock of the key menus' guard, in milliseconds: the framework's counter, or a test's.
    std::function<juce::uint32()> menuClock = [] { return juce::Time::getMillisecondCounter(); };
    // The key menu that delivered the last result, and when, on menuClock.
    uint32_t lastMenuTime = 0;
    int32_t lastMenuId = -1;
    // The key menu on screen, 1 key root, 2 scale, -1 none: opened and not yet answered.
    int32_t openKeyMenuId = -1;
    int32_t chordRootNote = -1;
    int32_t presetButtonFlash[3] = {0, 0, 0};
    int32_t plateNotes[12] = {48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, 67};
    juce::String messageText;
    int32_t messageCountdown = 0;
    juce::String currentPresetName = "INIT";
    int32_t lastProgramRevision = 0;
    int32_t lastUiRevision = -1;
    juce::String chordNameText;
    juce::String chordNotesText;
    juce::String chordInfoText;
    std::unique_ptr<juce::FileChooser> presetChooser;
    // What the panel was last asked to show; none before the first tick, nor after a paint that
    // showed something else, so that the next tick asks for the whole panel.
    std::optional<PanelSnapshot> requestedSnapshot;

protected:
    // Which of the editor's menus is being opened.
    enum class MenuKind
    {
        uiSize,
        keyRoot,
        scale,
        presets
    };

    // Opens a built menu without blocking; the result, if wanted, arrives on the message
    // thread. The one place that puts a menu on screen, so tests can watch it instead.
    virtual void launchMenu(MenuKind kind, juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                            std::function<void(int)> onResult);

private:
    void pressButton(int row);
    void pressKey(int x, int y);
    void dragSlider(int y);
    void dragSwitch(int y);
    void applyKeyMenuResult(int menuId, int result);
    void refreshReadouts();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TK88Editor)
};
