#pragma once

#include "engine/TK88Processor.h"
#include "presets/ParameterSetting.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <memory>

// How a factory preset is auditioned for its level: loaded into a fresh instrument as a
// musician loads a preset, then C4 held for two seconds in key mode, C minor, with the
// instrument's own voicing otherwise, so that every preset is heard playing the same chord.
namespace audition
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int chordSamples = 96000; // two seconds
constexpr int chordKey = 60;

// Plays the audition chord through a fresh instrument with the preset loaded; returns the
// stereo output of the two seconds.
inline juce::AudioBuffer<float> playHeldChord(const juce::XmlElement& preset)
{
    auto processor = std::make_unique<TK88Processor>();
    processor->random.setSeed(88); // the same noise and drift for every run
    processor->prepareToPlay(sampleRate, blockSize);
    setPlainValueNotifyingHost(processor->parameters, "key_on", 1.0f);
    setPlainValueNotifyingHost(processor->parameters, "key_root", 0.0f);  // C
    setPlainValueNotifyingHost(processor->parameters, "key_scale", 1.0f); // MINOR
    processor->applyPresetKeepingPerformance(preset);                     // the player's key settings stay

    juce::AudioBuffer<float> output(2, chordSamples);
    juce::AudioBuffer<float> block(2, blockSize);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, chordKey, (juce::uint8)100), 0);
    for (int start = 0; start < chordSamples; start += blockSize)
    {
        const int n = std::min(blockSize, chordSamples - start);
        block.setSize(2, n, false, false, true);
        block.clear();
        processor->processBlock(block, midi);
        midi.clear();
        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom(ch, start, block, ch, 0, n);
    }
    return output;
}

struct Level
{
    double rmsDb = -300.0; // both channels together
    double peak = 0.0;     // largest magnitude on either channel
    double dc = 0.0;       // mean of the two channels
    bool finite = true;
};

inline Level measureLevel(const juce::AudioBuffer<float>& audio)
{
    Level level;
    double sum = 0.0, mean = 0.0;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const double x = audio.getSample(ch, i);
            level.finite = level.finite && std::isfinite(x);
            sum += x * x;
            mean += x;
            level.peak = std::max(level.peak, std::abs(x));
        }
    const double count = (double)audio.getNumChannels() * audio.getNumSamples();
    level.rmsDb = 20.0 * std::log10(std::max(std::sqrt(sum / count), 1e-15));
    level.dc = mean / count;
    return level;
}

inline Level auditionLevel(const juce::XmlElement& preset)
{
    return measureLevel(playHeldChord(preset));
}
} // namespace audition
