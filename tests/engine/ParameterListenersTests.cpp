#include "engine/TK88Processor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// The processor's played performance settings and its change log both listen to the parameters,
// and the kept settings are right only while the framework calls a parameter's listeners last
// registered first, under one lock, and the log registers after the played settings.

// The processor's two listeners, as these tests look at them.
struct ProcessorListenerOrder
{
    static const void* played(const TK88Processor& p) { return &p.playedPerformance; }
    static const void* log(const TK88Processor& p) { return &p.parameterChanges; }
};

namespace
{
// Notes who heard a change of the parameter, and what the parameter held then.
struct Hearing : juce::AudioProcessorParameter::Listener
{
    Hearing(const char* n, juce::AudioProcessorParameter& p, std::vector<std::string>& h)
        : name(n), parameter(p), heard(h)
    {
        parameter.addListener(this);
    }
    ~Hearing() override { parameter.removeListener(this); }

    void parameterValueChanged(int, float) override
    {
        heard.push_back(name);
        valueHeld = parameter.getValue();
    }
    void parameterGestureChanged(int, bool) override {}

    const char* name;
    juce::AudioProcessorParameter& parameter;
    std::vector<std::string>& heard;
    float valueHeld = -1.0f;
};
} // namespace

// Two listeners registered in the order the processor registers its own hear a change in
// the order the kept settings rely on, the later one first, both after the value is set.
TEST(ParameterListeners, HearAChangeLastRegisteredFirstOnceTheValueIsSet)
{
    TK88Processor processor;
    auto& mono = *processor.parameters.getParameter("mono");
    std::vector<std::string> heard;
    {
        Hearing played("as the played settings", mono, heard);
        Hearing log("as the change log", mono, heard);
        mono.setValueNotifyingHost(1.0f);
        EXPECT_EQ(played.valueHeld, 1.0f);
        EXPECT_EQ(log.valueHeld, 1.0f);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"as the change log", "as the played settings"}));
}

// Members with the same access are laid out in the order they are declared, and built in it:
// the change log, declared after the played settings, registers after them, so it hears first.
TEST(ParameterListeners, TheProcessorsChangeLogRegistersAfterItsPlayedSettings)
{
    TK88Processor processor;
    EXPECT_TRUE(std::less<const void*>()(ProcessorListenerOrder::played(processor),
                                         ProcessorListenerOrder::log(processor)));
}

// A change of a parameter on another thread waits until every listener has heard the change
// under way. The first change holds its listener until the second's thread runs, and on for
// many turns of the scheduler after: without the lock the second would be heard meanwhile.
TEST(ParameterListenerThreads, AChangeWaitsForTheListenersOfTheOneUnderWay)
{
    struct Overlap : juce::AudioProcessorParameter::Listener
    {
        explicit Overlap(juce::AudioProcessorParameter& p) : parameter(p) { parameter.addListener(this); }
        ~Overlap() override { parameter.removeListener(this); }

        void parameterValueChanged(int, float newValue) override
        {
            if (inside.fetch_add(1) != 0)
                heardDuringAnother.store(true);
            if (newValue == 1.0f)
            {
                other = std::thread(
                    [this]
                    {
                        started.store(true);
                        parameter.setValueNotifyingHost(0.0f);
                    });
                while (!started.load())
                    std::this_thread::yield();
                for (int turn = 0; turn < 10000 && !heardDuringAnother.load(); ++turn)
                    std::this_thread::yield();
            }
            inside.fetch_sub(1);
            heard.fetch_add(1);
        }
        void parameterGestureChanged(int, bool) override {}

        juce::AudioProcessorParameter& parameter;
        std::thread other;
        std::atomic<bool> started{false};
        std::atomic<int> inside{0};
        std::atomic<int> heard{0};
        std::atomic<bool> heardDuringAnother{false};
    };

    TK88Processor processor;
    auto& mono = *processor.parameters.getParameter("mono");
    Overlap listener(mono);
    mono.setValueNotifyingHost(1.0f);
    listener.other.join();

    EXPECT_EQ(listener.heard.load(), 2);
    EXPECT_FALSE(listener.heardDuringAnother.load());
    EXPECT_EQ(mono.getValue(), 0.0f);
}
