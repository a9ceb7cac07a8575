#include "editor/TK88Editor.h"

#include "editor/ReadoutTexts.h"
#include "engine/TK88Processor.h"
#include "presets/ParameterSetting.h"

#include <BinaryData.h>

#include <algorithm>
#include <iterator>

namespace
{
juce::Typeface::Ptr typefaceOf(const char* data, int numBytes)
{
    return juce::Typeface::createSystemTypefaceFor(data, (size_t)numBytes);
}

// One timer tick counts a countdown down until it reaches 0.
void countDown(int32_t& ticks)
{
    if (ticks > 0)
        --ticks;
}

// Whether a popup window on screen wears this look, that is belongs to this editor's menus.
bool isMenuOpenWith(const juce::LookAndFeel& look)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i); window != nullptr && &window->getLookAndFeel() == &look)
            return true;
    return false;
}
} // namespace

TK88Editor::TK88Editor(TK88Processor& owner) : juce::AudioProcessorEditor(owner), processorRef(owner)
{
    panelImage = loadImageFromData(BinaryData::base_png, BinaryData::base_pngSize);
    activeImage = loadImageFromData(BinaryData::active_png, BinaryData::active_pngSize);
    controlSprites = loadImageFromData(BinaryData::ctrl_png, BinaryData::ctrl_pngSize);
    keyboardSprites = loadImageFromData(BinaryData::keys_png, BinaryData::keys_pngSize);
    monoLabelImage = loadImageFromData(BinaryData::mono_text_png, BinaryData::mono_text_pngSize);

    const auto lcdTypeface = typefaceOf(BinaryData::lcdfont_ttf, BinaryData::lcdfont_ttfSize);
    const auto labelTypeface = typefaceOf(BinaryData::labelfont_ttf, BinaryData::labelfont_ttfSize);
    const auto tinyTypeface = typefaceOf(BinaryData::tinyfont_ttf, BinaryData::tinyfont_ttfSize);

    displayFont = juce::Font(lcdTypeface).withHeight(20.0f);
    readoutFont = juce::Font(labelTypeface).withHeight(16.0f);
    legendFont = juce::Font(tinyTypeface).withHeight(8.0f);
    pixelLnF.popupMenuFont = readoutFont.withHeight(18.0f);

    pixelLnF.setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xff6a6a6a));
    pixelLnF.setColour(juce::PopupMenu::textColourId, juce::Colour(0xffffffff));
    pixelLnF.setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xffcc1f1f));
    pixelLnF.setColour(juce::PopupMenu::highlightedTextColourId, juce::Colour(0xffffffff));
    pixelLnF.setColour(juce::PopupMenu::headerTextColourId, juce::Colour(0xffffffff));

    setSize(800, 600);
    setScaleFactor((float)processorRef.uiScalePercent.load() / 100.0f);
    startTimer(33);
}

TK88Editor::~TK88Editor()
{
    // A menu still open when the panel closes must not stay on screen without it; its
    // callbacks hold safe pointers and do nothing once the editor is gone.
    if (isMenuOpenWith(pixelLnF))
        juce::PopupMenu::dismissAllActiveMenus();
}

void TK88Editor::timerCallback()
{
    countDown(messageCountdown);
    for (auto& flash : presetButtonFlash)
        countDown(flash);

    const int32_t programRevision = processorRef.programRevision.load();
    if (programRevision != lastProgramRevision)
    {
        lastProgramRevision = programRevision;
        currentPresetName = processorRef.currentProgramName;
        showMessage("PC  " + currentPresetName.toUpperCase());
    }

    const int32_t uiRevision = processorRef.uiRevision.load();
    if (uiRevision != lastUiRevision)
    {
        lastUiRevision = uiRevision;
        refreshReadouts();
    }

    // Painting the scaled panel is nearly all the editor costs: it is asked for only when
    // something the panel shows has changed since the last request.
    auto snapshot = takePanelSnapshot();
    if (needsRepaint(requestedSnapshot, snapshot))
    {
        requestedSnapshot = std::move(snapshot);
        repaint();
    }
}

void TK88Editor::refreshReadouts()
{
    // The chord and the plate are copied under the lock; the texts are made after it, so the
    // audio thread never waits on the editor's formatting.
    Chord chord;
    {
        const juce::SpinLock::ScopedLockType lock(processorRef.chordLock);
        chord = processorRef.currentChord;
        std::copy(std::begin(processorRef.strumplateNotes), std::end(processorRef.strumplateNotes),
                  plateNotes);
    }
    chordNameText = juce::String::fromUTF8(chord.name.c_str()).toUpperCase();
    chordRootNote = chord.rootNote;
    chordNotesText = ::chordNotesText(chord.notes);
    chordInfoText = ::chordInfoText(chord.degree, getParameterValue("key_root"),
                                    getParameterValue("key_scale"), chord.label.c_str());
}

void TK88Editor::showMessage(const juce::String& text)
{
    messageText = text;
    messageCountdown = 30;
}

void TK88Editor::setParameterValue(juce::StringRef paramId, float plainValue)
{
    setPlainValueNotifyingHost(processorRef.parameters, paramId, plainValue);
}

float TK88Editor::getParameterValue(juce::StringRef paramId) const
{
    if (processorRef.parameters.getParameter(paramId) != nullptr)
        return processorRef.paramRaw(paramId);
    return 0.0f;
}

juce::Image TK88Editor::loadImageFromData(const void* data, int numBytes)
{
    return juce::ImageFileFormat::loadFrom(data, (size_t)juce::jmax(0, numBytes));
}

void TK88Editor::launchMenu(MenuKind, juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                            std::function<void(int)> onResult)
{
    if (onResult)
        menu.showMenuAsync(options, std::move(onResult));
    else
        menu.showMenuAsync(options);
}
