/*
 * Chooses the text a dragged fader shows, swapping in note lengths while sync is on.
 */
#include "editor/FaderValueText.h"

#include "editor/PanelLayout.h"

#include <cmath>

namespace
{
// Maps v onto last + 1 evenly spaced steps, clamped to the table: v 0.5 with last 10 gives
// lround(5.0) = 5.
int divisionIndex(float v, int last)
{
    return juce::jlimit(0, last, (int)std::lround(v * (float)last));
}
} // namespace

juce::String faderValueText(const juce::String& paramId, float v, bool syncOn, bool arpOn,
                            const juce::String& currentValueText)
{
    if (!syncOn)
        return currentValueText;
    if (paramId == "del_time")
        return panel::syncDivisions[divisionIndex(v, 10)];
    // The LFO rate reads the same table backwards, so v 1.0 picks entry 0.
    if (paramId == "lfo_rate")
        return panel::syncDivisions[10 - divisionIndex(v, 10)];
    if (paramId == "strum")
    {
        // Ten strum steps: v 1.0 gives index 9.
        const int i = divisionIndex(v, 9);
        return arpOn ? juce::String("ARP ") + panel::arpStrumDivisions[i]
                     : juce::String(panel::strumDivisions[i]);
    }
    return currentValueText;
}
