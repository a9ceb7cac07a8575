/*
 * Formats the chord readout's texts from note numbers and key parameters, keeping every table
 * index inside its table.
 */
#include "editor/ReadoutTexts.h"

#include "editor/PanelLayout.h"

juce::String noteNameWithOctave(int32_t note)
{
    // ((n % 12) + 12) % 12 keeps negative notes in 0..11; note 61 gives index 1 and octave 61 / 12
    // - 2 = 3.
    return juce::String(panel::noteNames[((note % 12) + 12) % 12]) + juce::String(note / 12 - 2);
}

juce::String chordNotesText(const ChordNotes& notes)
{
    juce::String text;
    for (const auto note : notes)
        text << noteNameWithOctave(note) << " ";
    return text.trim();
}

juce::String chordInfoText(int32_t degree, float keyRoot, float keyScale, const char* label)
{
    // Out-of-range parameter values pick the nearest end of the tables.
    const int root = juce::jlimit(0, 11, (int)keyRoot);
    const int scale = juce::jlimit(0, 8, (int)keyScale);
    return juce::String(panel::degreeNumerals[juce::jlimit(0, 6, degree)]) + " IN " + panel::noteNames[root] +
           " " + panel::scaleNames[scale] + "  " + juce::String::fromUTF8(label);
}
