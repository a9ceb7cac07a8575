/*
 * Paints the editor by copying its display state and the processor's live values into one
 * snapshot, then handing that snapshot to the shared panel painter. The painter gets its values
 * through ProcessorPanelValues and its text through EditorPanelText, which routes back to the
 * editor's pixel-text cache. After drawing, the snapshot is compared with the last requested one,
 * and that request is cleared when they differ. Each distinct text is rendered once and then
 * redrawn from the cache.
 */
#include "editor/PanelPainter.h"
#include "editor/TK88Editor.h"
#include "engine/TK88Processor.h"

#include <algorithm>
#include <iterator>

namespace
{
// The processor's live values, each read when the panel asks.
class ProcessorPanelValues : public PanelValueSource
{
public:
    ProcessorPanelValues(const TK88Editor& e, const TK88Processor& p) : editor(e), processor(p) {}

    // Goes through the editor rather than the parameter tree, so both the fader position and the
    // raw readout come from this one value.
    float rawValue(const char* paramId) const override { return editor.getParameterValue(paramId); }

    // From the plain value the panel reads, so that a fader never stands at a value the
    // instrument does not play.
    float normalisedValue(const char* paramId) const override
    {
        const auto* parameter = processor.parameters.getParameter(paramId);
        // An unknown parameter id reads as 0 rather than failing.
        return parameter != nullptr ? parameter->convertTo0to1(rawValue(paramId)) : 0.0f;
    }

    // Each getter is a separate atomic load, so one paint may combine masks and voice notes taken
    // at slightly different moments.
    uint32_t modifierMask() const override { return processor.modifierMask.load(); }
    uint32_t latchMask(int32_t pitchClass) const override { return processor.latchMasks[pitchClass].load(); }
    int32_t lastRootPitchClass() const override { return processor.lastRootPitchClass.load(); }
    int32_t voiceNote(int32_t voice) const override { return processor.voiceNotes[voice].load(); }

private:
    const TK88Editor& editor;
    const TK88Processor& processor;
};

// The editor's cached pixel text.
class EditorPanelText : public PanelTextRenderer
{
public:
    explicit EditorPanelText(TK88Editor& e) : editor(e) {}

    void drawText(juce::Graphics& g, const juce::Font& font, float height, const juce::String& text,
                  const juce::Rectangle<int>& area, int justification, juce::Colour textColour,
                  juce::Colour shadowColour, int yOffset) override
    {
        editor.drawPixelText(g, font, height, text, area, justification, textColour, shadowColour, yOffset);
    }

private:
    TK88Editor& editor;
};
} // namespace

PanelSnapshot TK88Editor::takePanelSnapshot() const
{
    PanelSnapshot snapshot;
    auto& shown = snapshot.shown;
    shown.keySetMode = keySetMode;
    shown.pressedButton = pressedButton;
    shown.heldKey = heldKey;
    shown.heldKeyIsBlack = heldKeyIsBlack;
    shown.plateZone = plateZone;
    shown.plateTouched = plateTouched;
    shown.displayHovered = displayHovered;
    shown.chordRootNote = chordRootNote;
    // The snapshot's arrays must hold at least as many entries as the editor's, since the copy is
    // bounded only by the source.
    std::copy(std::begin(presetButtonFlash), std::end(presetButtonFlash), shown.presetButtonFlash);
    std::copy(std::begin(plateNotes), std::end(plateNotes), shown.plateNotes);
    shown.messageText = messageText;
    shown.messageCountdown = messageCountdown;
    shown.currentPresetName = currentPresetName;
    shown.chordNameText = chordNameText;
    shown.chordNotesText = chordNotesText;
    shown.chordInfoText = chordInfoText;
    // The processor values are read last, after all of the editor's own state has been copied.
    snapshot.values = readPanelValues(ProcessorPanelValues(*this, processorRef));
    return snapshot;
}

void TK88Editor::paint(juce::Graphics& g)
{
    const auto snapshot = takePanelSnapshot();
    EditorPanelText text(*this);
    paintPanel(g, {panelImage, activeImage, controlSprites, keyboardSprites, monoLabelImage},
               {displayFont, readoutFont, legendFont}, snapshot.shown, snapshot.values, text);

    // A paint between ticks, asked for by the window system, may show something newer than the
    // last request in part of the panel: the next tick then repaints the whole of it.
    if (needsRepaint(requestedSnapshot, snapshot))
        requestedSnapshot.reset();
}

void TK88Editor::drawPixelText(juce::Graphics& g, const juce::Font& font, float height,
                               const juce::String& text, const juce::Rectangle<int>& area, int justification,
                               juce::Colour textColour, juce::Colour shadowColour, int yOffset)
{
    // Empty text draws nothing and never adds a cache entry.
    if (text.isEmpty())
        return;
    // The key covers text, height, area width, justification, colour and offset, but not the font,
    // area height or shadow colour. Calls that differ only in those three share one cached image.
    const auto key = pixelTextKey(text, height, area.getWidth(), justification, textColour, yOffset);
    const auto found = textImageCache.find(key);
    if (found != textImageCache.end())
    {
        drawPixelTextImages(g, found->second, area, yOffset);
        return;
    }
    // On a miss the text is rendered at the area's size and stored under the key. It is then drawn
    // the same way as a cache hit.
    const auto& images =
        addToPixelTextCache(textImageCache, key,
                            renderPixelText(font, height, text, area.getWidth(), area.getHeight(),
                                            justification, textColour, shadowColour));
    drawPixelTextImages(g, images, area, yOffset);
}
