#include "engine/TK88Processor.h"
#include "engine/VoiceRender.h"

#include "SignalMeasure.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr double fs = 48000.0;
constexpr int blockSize = 256;

// Plays whole blocks into a buffer of `channels` channels, with the MIDI at the start of
// the first block; returns every channel.
std::vector<std::vector<double>> render(TK88Processor& processor, int channels, int samples,
                                        juce::MidiBuffer firstMidi = {})
{
    std::vector<std::vector<double>> out((size_t)channels);
    juce::AudioBuffer<float> buffer(channels, blockSize);
    while ((int)out[0].size() < samples)
    {
        processor.processBlock(buffer, firstMidi);
        firstMidi.clear();
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < blockSize; ++i)
                out[(size_t)ch].push_back(buffer.getSample(ch, i));
    }
    return out;
}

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

    void set(const char* id, float plainValue) { setPlain(*processor, id, plainValue); }

    // The left channel of blocks played with the given MIDI at the start.
    std::vector<double> play(int samples, juce::MidiBuffer firstMidi = {})
    {
        return render(*processor, 2, samples, firstMidi)[0];
    }
};

TEST_F(Instrument, SilentUntilANoteIsPlayed)
{
    const auto out = play(4800);
    EXPECT_EQ(measure::rms(out), 0.0);
}

TEST_F(Instrument, NoteSixtyNineSoundsAt440Hz)
{
    set("chorus", 0); // the dry voice alone, so that its zero crossings are the pitch
    const auto out = play(48000, press(69));
    EXPECT_GT(measure::rms(out, 4800), 0.01);
    EXPECT_NEAR(measure::pitchFromZeroCrossings(out, fs, 4800), 440.0, 0.05);
}

TEST_F(Instrument, RangeSwitchMovesByOctaves)
{
    set("range", 0); // 16'
    set("chorus", 0);
    auto out = play(48000, press(69));
    EXPECT_NEAR(measure::pitchFromZeroCrossings(out, fs, 4800), 220.0, 0.05);
}

TEST_F(Instrument, ReleasedNoteDiesAwayAndTheVoiceRests)
{
    play(9600, press(60));
    const auto tail = play(48000 * 2, release(60));
    EXPECT_GT(measure::rms(tail, 0, 4800), 0.01);
    EXPECT_EQ(measure::rms(tail, 48000 * 2 - 4800), 0.0);
    for (const auto& v : processor->voices)
        EXPECT_TRUE(isVoiceSkipped(v));
}

TEST_F(Instrument, ResonanceSweepKeepsTheSoundFinite)
{
    play(blockSize, press(48));
    for (int r = 0; r <= 127; ++r)
    {
        set("vcf_res", (float)r);
        for (double s : play(blockSize))
            ASSERT_TRUE(std::isfinite(s)) << r;
    }
    EXPECT_DOUBLE_EQ(processor->voices[0].filterK, 4.04);
}
} // namespace

namespace
{
// The same notes through two processors that draw the same random numbers.
class TwinInstruments : public Instrument
{
protected:
    std::unique_ptr<TK88Processor> twin = std::make_unique<TK88Processor>();

    void SetUp() override
    {
        Instrument::SetUp();
        setPlain(*twin, "key_on", 0.0f);
        twin->prepareToPlay(fs, blockSize);
        processor->random.setSeed(77);
        twin->random.setSeed(77);
    }
};

TEST_F(TwinInstruments, ReverbAtZeroMixLeavesTheSignalUntouched)
{
    setPlain(*twin, "rev_size", 127);
    setPlain(*twin, "rev_time", 127);
    const auto withRoom = render(*twin, 2, 24000, press(60));
    const auto plain = render(*processor, 2, 24000, press(60));
    EXPECT_EQ(plain, withRoom);
    EXPECT_GT(measure::rms(plain[0]), 0.01);
}

TEST_F(Instrument, ChorusOffGivesLeftEqualToRight)
{
    set("chorus", 0);
    set("del_mix", 90);
    set("satch", 60);
    const auto out = render(*processor, 2, 12800, press(60));
    EXPECT_EQ(out[0], out[1]);
    EXPECT_GT(measure::rms(out[0]), 0.01);
}

TEST_F(Instrument, MonoBusCarriesTheSound)
{
    processor = std::make_unique<TK88Processor>();
    set("key_on", 0.0f);
    set("rev_mix", 60);
    set("del_mix", 60);
    ASSERT_TRUE(processor->setBusesLayout({{}, {juce::AudioChannelSet::mono()}}));
    processor->prepareToPlay(fs, blockSize);
    const auto out = render(*processor, 1, 25600, press(64))[0];
    for (double s : out)
        ASSERT_TRUE(std::isfinite(s));
    EXPECT_GT(measure::rms(out), 0.01);
}
} // namespace

namespace
{
// A host that plays before preparing: the chorus and the delay have no memory yet, so
// they are passed by instead of written out of bounds.
TEST(UnpreparedInstrument, PlaysDryInsteadOfCrashing)
{
    TK88Processor processor;
    setPlain(processor, "key_on", 0.0f);
    setPlain(processor, "del_mix", 100);
    const auto out = render(processor, 2, 4096, press(60));
    for (const auto& channel : out)
        for (double s : channel)
            ASSERT_TRUE(std::isfinite(s));
    EXPECT_GT(measure::rms(out[0]), 0.001);
}
} // namespace
