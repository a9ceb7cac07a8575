#include "host/RawVst3Host.h"
#include "presets/DocumentsFolder.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

// A host picks programs through the controller's program parameter (setParamNormalized), from
// its own thread, while the plug-in's message thread loads them. However its requests and the
// loads interleave, the instrument ends on the host's last request.

namespace
{
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int librarySize = 8;

// Each program of the library has a cutoff of its own, so the sound tells which one was loaded.
float cutoffOf(int program)
{
    return 10.0f + 10.0f * (float)program;
}

void writePreset(const juce::File& file, int program)
{
    file.replaceWithText(R"(<PARAMS><PARAM id="vcf_freq" value=")" + juce::String(cutoffOf(program), 1) +
                         R"("/></PARAMS>)");
}

// The preset folder holds only this library; its marker keeps the factory banks out.
void writeLibrary()
{
    const auto root = userPresetFolder();
    root.createDirectory();
    root.getChildFile(".factory_v5").create();
    for (int program = 0; program < librarySize; ++program)
        writePreset(root.getChildFile("p" + juce::String(program) + ".tk88preset"), program);
}

// What the host sees of the instrument: the program its parameter shows and the cutoff.
struct Seen
{
    int program;
    float cutoff;
    bool operator==(const Seen& other) const
    {
        return program == other.program && std::abs(cutoff - other.cutoff) < 1e-3f;
    }
};

void PrintTo(const Seen& seen, std::ostream* os)
{
    *os << "program " << seen.program << ", cutoff " << seen.cutoff;
}

Seen loaded(int program)
{
    return {program, cutoffOf(program)};
}

struct Vst3ProgramRequests : ::testing::Test
{
    void SetUp() override
    {
        writeLibrary();
        host = std::make_unique<RawVst3Host>(TALVIK_VST3_BUNDLE);
        ASSERT_TRUE(host->loaded()) << host->error();
        ASSERT_TRUE(host->startProcessing(48000.0, 512));
        const auto programId = host->parameterWithFlag(Steinberg::Vst::ParameterInfo::kIsProgramChange);
        const auto cutoffId = host->parameterId("VCF Freq");
        ASSERT_TRUE(programId && cutoffId);
        program = *programId;
        cutoff = *cutoffId;
        ASSERT_EQ(host->programNames()[librarySize - 1], "p7");
    }

    void request(int number)
    {
        ASSERT_EQ(host->setParamNormalized(program, number / 127.0), Steinberg::kResultOk);
    }

    Seen seen()
    {
        return {host->currentProgram().value_or(-1), (float)(host->getParamNormalized(cutoff) * 127.0)};
    }

    // Waits until the host sees `expected`, then for a quiet spell in which nothing more changes,
    // so that a load still to come has come; a host that never sees it fails at the deadline.
    Seen settleOn(const Seen& expected, std::chrono::milliseconds quiet)
    {
        const auto deadline = Clock::now() + 5s;
        auto last = seen();
        auto changed = Clock::now();
        while (Clock::now() < deadline && (!(last == expected) || Clock::now() - changed < quiet))
        {
            std::this_thread::sleep_for(1ms);
            const auto now = seen();
            if (!(now == last))
                changed = Clock::now();
            last = now;
        }
        return last;
    }

    // Loads a program by number, through another one when it is the current one already.
    void startOn(int number)
    {
        for (int step : {(number + 1) % librarySize, number})
        {
            request(step);
            ASSERT_EQ(settleOn(loaded(step), 0ms), loaded(step));
        }
    }

    std::unique_ptr<RawVst3Host> host;
    RawVst3Host::ParamID program = 0;
    RawVst3Host::ParamID cutoff = 0;
};

struct TwoRequestsCase
{
    const char* name;
    int startProgram;
    int first, second;
};
} // namespace

TEST_F(Vst3ProgramRequests, TwoRequestsEndOnTheLastAtEveryGap)
{
    // The instrument reports the old program until its message thread has loaded the new one: a
    // return to the old one right after another request must stand all the same.
    const TwoRequestsCase cases[] = {
        {"5, then the current 0", 0, 5, 0},
        {"7, then the current 5", 5, 7, 5},
        {"5, then 6", 0, 5, 6},
    };
    for (const auto& c : cases)
        for (const auto gap : {0ms, 1ms, 5ms})
        {
            SCOPED_TRACE(testing::Message() << c.name << ", " << gap.count() << " ms apart");
            ASSERT_NO_FATAL_FAILURE(startOn(c.startProgram));
            request(c.first);
            std::this_thread::sleep_for(gap);
            request(c.second);
            EXPECT_EQ(settleOn(loaded(c.second), 100ms), loaded(c.second));
        }
}

TEST_F(Vst3ProgramRequests, TheCurrentProgramAskedForAgainReloadsNothing)
{
    // Every request of the host reaches the instrument; one for the program it has, with none
    // waiting, leaves the sound as the host has set it since.
    ASSERT_NO_FATAL_FAILURE(startOn(3));
    const double edited = 99.0 / 127.0;
    ASSERT_EQ(host->setParamNormalized(cutoff, edited), Steinberg::kResultOk);
    host->takeEditsReported();

    request(3);
    request(3);
    EXPECT_EQ(settleOn({3, 99.0f}, 100ms), (Seen{3, 99.0f}));
    EXPECT_TRUE(host->takeEditsReported().empty());
}

TEST_F(Vst3ProgramRequests, AProgramValueThatIsNoNumberIsNoRequest)
{
    // A controller mapping that divides by zero names no program: the one playing stays, and so
    // does a request still waiting.
    ASSERT_NO_FATAL_FAILURE(startOn(2));
    for (const double value : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    {
        SCOPED_TRACE(value);
        ASSERT_EQ(host->setParamNormalized(program, value), Steinberg::kResultOk);
        EXPECT_EQ(settleOn(loaded(2), 100ms), loaded(2));
    }

    request(4);
    ASSERT_EQ(host->setParamNormalized(program, std::nan("")), Steinberg::kResultOk);
    EXPECT_EQ(settleOn(loaded(4), 100ms), loaded(4));
}
