#pragma once

// The value a fader shows in the title line while it is dragged.

#include <juce_core/juce_core.h>

// The parameter's own value text, except with "sync" on: the delay time and the LFO rate then
// show the note length of their synced division, and the strum its strum or arpeggiator step
// ("ARP " in front while the arpeggiator is on). v is the fader's normalised value.
juce::String faderValueText(const juce::String& paramId, float v, bool syncOn, bool arpOn,
                            const juce::String& currentValueText);
