#include "presets/DocumentText.h"
#include "support/NoteBalance.h"
#include "support/ProcessorHarness.h"
#include "support/ThreadMeetings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// The host changes a mode setting that a preset load keeps while the load is under way. The
// load reads the kept values, applies the preset with them pinned and puts them back; a block
// played meanwhile must hear the host's mode only, or it takes the stale one for a mode switch
// and cuts the notes held in the host's mode.

namespace
{
void onAnotherThread(const std::function<void()>& work)
{
    std::thread other(work);
    other.join();
}

bool sounds(TK88Processor& processor, int note)
{
    for (const auto& v : processor.voices)
        if (v.gate && v.note == note)
            return true;
    return false;
}

// Watches the loading thread's parameter changes, told to the host after the parameter state
// has taken them. At the first one, the kept values are read: the host sets the mode on another
// thread and plays a note in it. After that, each change the load makes to the mode is followed
// by a block on the audio thread.
struct HostInTheMiddleOfALoad : juce::AudioProcessorListener
{
    ProcessorHarness& harness;
    juce::RangedAudioParameter& mode;
    float hostValue;
    juce::Thread::ThreadID loadingThread = juce::Thread::getCurrentThreadId();
    bool hostChanged = false;
    int blocksAfterLoadChanges = 0;
    NoteBalance sent;

    HostInTheMiddleOfALoad(ProcessorHarness& h, juce::RangedAudioParameter& m, float v)
        : harness(h), mode(m), hostValue(v)
    {
    }

    void playBlock(const juce::MidiBuffer& input = {}) { sent.add(harness.run(256, input)); }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override
    {
        if (juce::Thread::getCurrentThreadId() != loadingThread)
            return;
        if (!hostChanged)
        {
            // The mode's own change would wait for this one's listeners to finish.
            if (index == mode.getParameterIndex())
                return;
            hostChanged = true;
            onAnotherThread(
                [this]
                {
                    mode.setValueNotifyingHost(mode.convertTo0to1(hostValue));
                    playBlock(press(60));
                });
            return;
        }
        if (index == mode.getParameterIndex())
        {
            ++blocksAfterLoadChanges;
            onAnotherThread([this] { playBlock(); });
        }
    }

    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
};
} // namespace

struct HostModeChangeCase
{
    const char* name;
    const char* mode;
    float before;
    float host;
    bool presetNamesTheMode;
};

static void PrintTo(const HostModeChangeCase& row, std::ostream* os)
{
    *os << row.name;
}

class HostModeChangeThreads : public ::testing::TestWithParam<HostModeChangeCase>
{
};

TEST_P(HostModeChangeThreads, LeavesTheNoteHeldInTheHostsModeSounding)
{
    const auto& c = GetParam();
    ProcessorHarness harness;
    harness.set(c.mode, c.before);
    harness.run(256);

    // The cutoff comes first, so that its change is the load's first.
    juce::String text = R"(<PARAMS><PARAM id="vcf_freq" value="91.0"/>)";
    if (c.presetNamesTheMode)
        text << "<PARAM id=\"" << c.mode << "\" value=\"" << juce::String(c.before, 1) << "\"/>";
    const auto preset = parseDocumentText(text + "</PARAMS>");
    ASSERT_NE(preset, nullptr);

    auto* mode = harness->parameters.getParameter(c.mode);
    HostInTheMiddleOfALoad host(harness, *mode, c.host);
    harness->addListener(&host);
    harness->applyPresetKeepingPerformance(*preset);
    harness->removeListener(&host);
    host.playBlock();

    ASSERT_TRUE(host.hostChanged);
    EXPECT_GT(host.blocksAfterLoadChanges, 0);
    EXPECT_EQ(harness->paramRaw(c.mode), c.host);
    EXPECT_TRUE(sounds(*harness, 60));
    EXPECT_EQ(host.sent.on[60], 1) << "the note held in the host's mode was cut";
    EXPECT_EQ(host.sent.offsWithoutOn, 0);
}

const HostModeChangeCase hostModeChangeCases[] = {
    {"KeyModeOffNamedByThePreset", "key_on", 1.0f, 0.0f, true},
    {"KeyModeOffLeftOutOfThePreset", "key_on", 1.0f, 0.0f, false},
    {"MonoOnNamedByThePreset", "mono", 0.0f, 1.0f, true},
    {"MonoOnLeftOutOfThePreset", "mono", 0.0f, 1.0f, false},
};

INSTANTIATE_TEST_SUITE_P(State, HostModeChangeThreads, ::testing::ValuesIn(hostModeChangeCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The same race run freely: the host's automation switches the mono mode at the start of a
// block, as it arrives on the audio thread, and a note is played and held in each mode, while
// another thread loads a preset over and over.
TEST(HostModeChangeThreads, NotesHeldThroughHostModeSwitchesWhilePresetsLoad)
{
    ProcessorHarness harness(48000.0, 64);
    harness.set("key_on", 0.0f); // direct notes while mono is off
    const auto preset = parseDocumentText(R"(<PARAMS><PARAM id="mono" value="0.0"/></PARAMS>)");
    ASSERT_NE(preset, nullptr);
    auto* mono = harness->parameters.getParameter("mono");

    // Every round is played while the loads go on, and a load begun after it has ended before
    // the next round.
    constexpr int rounds = 300;
    StartLine start(2);
    Rounds loads;
    std::atomic<bool> playing{true};
    std::thread loader(
        [&]
        {
            start.arriveAndWait();
            while (playing.load())
                loads.run([&] { harness->applyPresetKeepingPerformance(*preset); });
        });

    int cut = 0;
    start.arriveAndWait();
    for (int round = 0; round < rounds; ++round)
    {
        mono->setValueNotifyingHost(round % 2 == 0 ? 1.0f : 0.0f);
        harness.run(64, press(60));
        for (int b = 0; b < 16; ++b)
        {
            harness.run(64);
            cut += sounds(*harness, 60) ? 0 : 1;
        }
        harness.run(64, release(60));
        loads.awaitFromNow();
    }
    playing.store(false);
    loader.join();

    EXPECT_GE(loads.count(), rounds);
    EXPECT_EQ(cut, 0) << "blocks in which a note held in the host's mode no longer sounded";
}
