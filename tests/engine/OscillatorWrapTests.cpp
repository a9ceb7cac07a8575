#include "engine/PhaseWrap.h"
#include "engine/TK88Processor.h"
#include "engine/VoiceRender.h"

#include "SignalMeasure.h"
#include "support/LanesKinds.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST(PhaseWrap, ComesBackIntoTheCycleFromAnyStep)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double phase, wrapped;
    };
    const Case cases[] = {
        {0.0, 0.0}, {0.999, 0.999}, {1.0, 0.0},       {1.9999999999999998, 1.9999999999999998 - 1.0},
        {2.0, 0.0}, {2.25, 0.25},   {1e6 + 0.5, 0.5}, {nan, 0.0},
        {inf, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapPhase(c.phase), c.wrapped) << c.phase;

    // Below two cycles the wrap is one subtraction, to the bit.
    for (double p = 1.0; p < 2.0; p += 0.0123456789)
        EXPECT_EQ(wrapPhase(p), p - 1.0) << p;
}

// A high note at a low sample rate steps its oscillator by more than a whole cycle per sample;
// it must still sound, at the pitch its step folds to, with every vector kind alike.
namespace
{
struct WrapCase
{
    const char* what;
    double rate;
    bool saw;
    float sub;
    double toneHz; // where the step folds the note to
};

// Note 127 at 4' is 25071.6 Hz (with its -1.11 cents of detune), its sub 12535.8 Hz.
const WrapCase wrapCases[] = {
    // A step of 1.14 cycles, the sub's 0.57: the saw folds to 25071.6 - 22050 Hz.
    {"saw at 22.05 kHz", 22050.0, true, 0.0f, 3021.6},
    // Steps of 2.27 and 1.14 cycles: the saw folds to 25071.6 - 2 x 11025 Hz ...
    {"saw and sub at 11.025 kHz", 11025.0, true, 127.0f, 3021.6},
    // ... and the sub to 12535.8 - 11025 Hz.
    {"sub alone at 11.025 kHz", 11025.0, false, 127.0f, 1510.8},
};

// One second of note 127 at 4', played directly, on the left output; the noise and drift draw
// from one seed, so that every kind renders the same.
std::vector<double> playTopNote(ProcessorHarness& h, const WrapCase& c)
{
    h.set("key_on", 0.0f);
    h.set("range", 2.0f);
    h.set("chorus", 0.0f);
    h.set("wave_saw", c.saw ? 1.0f : 0.0f);
    h.set("dco_sub", c.sub);
    h->random.setSeed(127);

    std::vector<double> left;
    juce::AudioBuffer<float> buffer(2, h.maxBlock);
    juce::MidiBuffer input = press(127);
    while ((double)left.size() < c.rate)
    {
        h.run(buffer, input);
        input.clear();
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            left.push_back(buffer.getSample(0, i));
    }
    return left;
}

double meanOf(const std::vector<double>& x, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += x[i];
    return sum / (double)(x.size() - from);
}
} // namespace

TEST(OscillatorWrap, AStepBeyondAWholeCycleStillSoundsItsFoldedPitch)
{
    RestoreLanesKind restore;
    for (const auto& c : wrapCases)
    {
        std::vector<double> first;
        for (LanesKind kind : allLanesKinds)
        {
            if (!useLanesKind(kind))
                continue;
            SCOPED_TRACE(testing::Message() << c.what << ", " << lanesKindName(kind));
            ProcessorHarness h(c.rate, 441);
            const auto left = playTopNote(h, c);

            for (const Voice& v : h->voices)
            {
                EXPECT_TRUE(v.oscPhase >= 0.0 && v.oscPhase < 1.0) << v.oscPhase;
                EXPECT_TRUE(v.subPhase >= 0.0 && v.subPhase < 1.0) << v.subPhase;
            }

            // Past the attack: a tone, not a constant (a runaway phase gives pure DC) ...
            const size_t from = left.size() / 10;
            const double mean = meanOf(left, from);
            const double rms = measure::rms(left, from);
            EXPECT_GT(std::sqrt(rms * rms - mean * mean), 0.5 * rms) << "mean " << mean << ", rms " << rms;
            // ... whose fundamental is where the step folds the note to.
            const double tone = measure::amplitudeAt(left, c.toneHz, c.rate, from);
            EXPECT_GT(tone, 0.005);
            EXPECT_GT(tone, 20.0 * measure::amplitudeAt(left, 0.8 * c.toneHz, c.rate, from));

            if (first.empty())
                first = left;
            else
                EXPECT_TRUE(left == first)
                    << "renders otherwise than the " << lanesKindName(allLanesKinds[0]) << " kind";
        }
    }
}
