#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// A host transport that reports one fixed tempo, or a position that carries none.
struct FixedTempo : juce::AudioPlayHead
{
    explicit FixedTempo(std::optional<double> bpmToReport) : bpm(bpmToReport) {}
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        if (bpm)
            info.setBpm(*bpm);
        return info;
    }
    std::optional<double> bpm;
};
