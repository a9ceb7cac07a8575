#include "engine/TK88Processor.h"
#include "engine/VoiceRender.h"

#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr double fs = 48000.0;
constexpr int blockSize = 256;

// The whole instrument, played through its MIDI input with notes sounding singly.
class Instrument : public ::testing::Test
{
protected:
    std::unique_ptr<TK88Processor> processor = std::make_unique<TK88Processor>();

    void SetUp() override
    {
        set("key_on", 0.0f);
        processor->prepareToPlay(fs, blockSize);
    }

    void set(const char* id, float plainValue)
    {
        auto* parameter = processor->parameters.getParameter(id);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(plainValue));
    }

    // Renders blocks with the given MIDI at the start of the first one; returns channel 0.
    std::vector<double> play(int samples, juce::MidiBuffer firstMidi = {})
    {
        std::vector<double> out;
        juce::AudioBuffer<float> buffer(2, blockSize);
        while ((int)out.size() < samples)
        {
            processor->processBlock(buffer, firstMidi);
            firstMidi.clear();
            for (int i = 0; i < blockSize; ++i)
                out.push_back(buffer.getSample(0, i));
        }
        return out;
    }

    static juce::MidiBuffer note(int number, bool on)
    {
        juce::MidiBuffer midi;
        midi.addEvent(on ? juce::MidiMessage::noteOn(1, number, (juce::uint8)100)
                         : juce::MidiMessage::noteOff(1, number),
                      0);
        return midi;
    }
};

TEST_F(Instrument, SilentUntilANoteIsPlayed)
{
    const auto out = play(4800);
    EXPECT_EQ(measure::rms(out), 0.0);
}

TEST_F(Instrument, NoteSixtyNineSoundsAt440Hz)
{
    const auto out = play(48000, note(69, true));
    EXPECT_GT(measure::rms(out, 4800), 0.05);
    EXPECT_NEAR(measure::pitchFromZeroCrossings(out, fs, 4800), 440.0, 0.05);
}

TEST_F(Instrument, RangeSwitchMovesByOctaves)
{
    set("range", 0); // 16'
    auto out = play(48000, note(69, true));
    EXPECT_NEAR(measure::pitchFromZeroCrossings(out, fs, 4800), 220.0, 0.05);
}

TEST_F(Instrument, ReleasedNoteDiesAwayAndTheVoiceRests)
{
    play(9600, note(60, true));
    const auto tail = play(48000 * 2, note(60, false));
    EXPECT_GT(measure::rms(tail, 0, 4800), 0.01);
    EXPECT_EQ(measure::rms(tail, 48000 * 2 - 4800), 0.0);
    for (const auto& v : processor->voices)
        EXPECT_TRUE(isVoiceSkipped(v));
}

TEST_F(Instrument, ResonanceSweepKeepsTheSoundFinite)
{
    play(blockSize, note(48, true));
    for (int r = 0; r <= 127; ++r)
    {
        set("vcf_res", (float)r);
        for (double s : play(blockSize))
            ASSERT_TRUE(std::isfinite(s)) << r;
    }
    EXPECT_DOUBLE_EQ(processor->voices[0].filterK, 4.04);
}
} // namespace
