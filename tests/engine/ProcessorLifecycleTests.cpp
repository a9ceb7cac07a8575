/*
 * Lifecycle checks on TK88Processor: its fixed replies to the host, its state when newly built,
 * the buffers and filter coefficients that prepareToPlay derives from the sample rate, what
 * prepareToPlay clears and what it keeps, the bus layouts it accepts and the factory function.
 * Each test builds its own processor, directly or through ProcessorHarness.
 */
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ProcessorLifecycle, FixedAnswersToTheHost)
{
    TK88Processor processor;
    EXPECT_EQ(processor.getName(), "TALVIK-88");
    EXPECT_DOUBLE_EQ(processor.getTailLengthSeconds(), 2.0);
    EXPECT_TRUE(processor.acceptsMidi());
    EXPECT_TRUE(processor.producesMidi());
    EXPECT_FALSE(processor.isMidiEffect());
    EXPECT_TRUE(processor.hasEditor());
    EXPECT_FALSE(processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ(processor.getNumPrograms(), 128);
    EXPECT_EQ(processor.getBusCount(true), 0);
    ASSERT_EQ(processor.getBusCount(false), 1);
    EXPECT_EQ(processor.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(processor.getBus(false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
}

TEST(ProcessorLifecycle, FreshProcessorState)
{
    TK88Processor processor;
    EXPECT_DOUBLE_EQ(processor.hostBpm, 120.0);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    EXPECT_EQ(processor.pendingProgram.load(), -1);
    EXPECT_EQ(processor.pendingKeyRoot.load(), -1);
    EXPECT_EQ(processor.pendingKeyScale.load(), -1);
    // A fresh plate walks C major upward from 48.
    const int plate[12] = {48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, 67};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(processor.strumplateNotes[i], plate[i]);
    for (int v = 0; v < 6; ++v)
    {
        EXPECT_EQ(processor.voices[v].voiceIndex, v);
        EXPECT_EQ(processor.voiceNotes[v].load(), -1);
    }
    for (int n : processor.heldModifierNotes)
        EXPECT_EQ(n, -1);
    EXPECT_EQ(processor.currentChord.rootNote, 60);
    EXPECT_TRUE(processor.currentChord.notes.empty());
}

TEST(ProcessorLifecycle, ChorusBufferFollowsTheSampleRate)
{
    struct Case
    {
        double rate;
        size_t length;
    };
    // Each length is a power of two, so mask = length - 1 wraps an index with a bitwise and; 96000
    // Hz doubles the 48 kHz length, and 50 Hz gets a single sample.
    const Case cases[] = {{44100, 1024}, {48000, 1024}, {96000, 2048}, {8000, 256}, {50, 1}};

    TK88Processor processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rate);
        // Filled with 0.5 so the test can tell that prepareToPlay zeroes the buffer rather than
        // keeping old samples.
        processor.chorusState.buffer.assign(4096, 0.5f); // stale contents from earlier use
        processor.prepareToPlay(c.rate, 256);
        const auto& chorus = processor.chorusState;
        EXPECT_EQ(chorus.buffer.size(), c.length);
        EXPECT_EQ(chorus.mask, (int)c.length - 1);
        // writeIndex returns to 0 at every call, not only the first.
        EXPECT_EQ(chorus.writeIndex, 0);
        EXPECT_DOUBLE_EQ(chorus.sampleRate, c.rate);
        for (float s : chorus.buffer)
            ASSERT_EQ(s, 0.0f);
    }
}

TEST(ProcessorLifecycle, FilterCoefficientsFollowTheSampleRate)
{
    // One-pole coefficient g / (g + 1) with g = tan(pi x fc / fs), fc being the cutoff frequency.
    auto coefficient = [](double fc, double fs)
    {
        const double g = std::tan(fc * 3.141592653589793 / fs);
        return g / (g + 1.0);
    };
    TK88Processor processor;

    processor.prepareToPlay(8000, 256); // chorus taps at 0.45 x 8000 = 3600 Hz, noise at 3000 Hz
    EXPECT_DOUBLE_EQ(processor.chorusTapFilters[0].coeff, coefficient(3600, 8000));
    EXPECT_DOUBLE_EQ(processor.noiseCoeff, coefficient(3000, 8000));
    EXPECT_EQ(processor.hpfStage.mode, 1);

    // At 48 kHz the taps sit at 6000 Hz, not at 0.45 x 48000.
    processor.prepareToPlay(48000, 256);
    for (const auto& tap : processor.chorusTapFilters)
        EXPECT_DOUBLE_EQ(tap.coeff, coefficient(6000, 48000));
    EXPECT_DOUBLE_EQ(processor.noiseCoeff, coefficient(3000, 48000));
    EXPECT_DOUBLE_EQ(processor.hpfStage.hpCoeff, coefficient(670, 48000));
    EXPECT_DOUBLE_EQ(processor.hpfStage.shelfCoeff, coefficient(120, 48000));
}

TEST(ProcessorLifecycle, PrepareResetsSchedulingButKeepsPerformanceMemory)
{
    ProcessorHarness h;
    // This event is timed far past the 256 samples run below, so it is still queued when
    // prepareToPlay is called.
    h->eventQueue.push_back({100000, 60, true, NoteSource::direct, 100});
    h->eventQueue.push_back({0, 64, true, NoteSource::direct, 100});
    h.run(256);
    h->heldChords.push_back({60, {60, 63, 67}});
    h->heldModifierNotes[3] = 51;
    h->noteHoldCounts[64] = 2;
    // 0x21 sets bits 0 and 5.
    h->latchMasks[5] = 0x21u;
    h->currentChord.name = "Cm";
    h->strumplateNotes[0] = 36;
    const double oscPhase = h->voices[0].oscPhase;

    h->prepareToPlay(44100, 128);

    // Pending events, held chords, the sample clock, hold counts, modifier notes and each voice's
    // gate, note, envelope and filter are reset.
    EXPECT_TRUE(h->eventQueue.empty());
    EXPECT_TRUE(h->heldChords.empty());
    EXPECT_EQ(h->sampleClock, 0);
    for (int c : h->noteHoldCounts)
        ASSERT_EQ(c, 0);
    for (int n : h->heldModifierNotes)
        EXPECT_EQ(n, -1);
    for (const auto& v : h->voices)
    {
        EXPECT_FALSE(v.gate);
        EXPECT_EQ(v.note, -1);
        EXPECT_EQ(v.envStage, 0);
        EXPECT_EQ(v.envLevel, 0.0);
        for (double s : v.filterStage)
            EXPECT_EQ(s, 0.0);
    }
    // Oscillator phase, latch masks, the current chord and the plate notes carry over unchanged.
    EXPECT_EQ(h->voices[0].oscPhase, oscPhase);
    EXPECT_EQ(h->latchMasks[5].load(), 0x21u);
    EXPECT_EQ(h->currentChord.name, "Cm");
    EXPECT_EQ(h->strumplateNotes[0], 36);
}

TEST(ProcessorLifecycle, OutputLayouts)
{
    TK88Processor processor;
    auto layoutWithOutput = [](const juce::AudioChannelSet& set)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add(set);
        return layout;
    };
    EXPECT_TRUE(processor.checkBusesLayoutSupported(layoutWithOutput(juce::AudioChannelSet::stereo())));
    EXPECT_TRUE(processor.checkBusesLayoutSupported(layoutWithOutput(juce::AudioChannelSet::mono())));
    EXPECT_FALSE(
        processor.checkBusesLayoutSupported(layoutWithOutput(juce::AudioChannelSet::create5point1())));
    // A disabled output is rejected like 5.1; only mono and stereo pass.
    EXPECT_FALSE(processor.checkBusesLayoutSupported(layoutWithOutput(juce::AudioChannelSet::disabled())));

    EXPECT_TRUE(processor.setBusesLayout(layoutWithOutput(juce::AudioChannelSet::mono())));
    // Choosing mono leaves the processor with one output channel.
    EXPECT_EQ(processor.getTotalNumOutputChannels(), 1);
}

TEST(ProcessorLifecycle, FactoryCreatesTheInstrument)
{
    std::unique_ptr<juce::AudioProcessor> processor(createPluginFilter());
    ASSERT_NE(dynamic_cast<TK88Processor*>(processor.get()), nullptr);
    // A second call builds another instance rather than failing.
    std::unique_ptr<juce::AudioProcessor> second(createPluginFilter());
    EXPECT_EQ(second->getName(), "TALVIK-88");
}
