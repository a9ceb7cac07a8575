/*
 * Tests how program requests from the host or from MIDI become preset loads. A request only
 * records a pending program number, and the later message-thread update loads the file at that
 * index of the user library, keeping the performance parameters. The update then raises
 * programRevision and tells listeners with programChanged. Pending key root and scale values
 * travel through the same update and are applied before the program. ProgramsFixture gives each
 * test a processor watched by HostDisplay, and library() lists the presets in the order that
 * program numbers index.
 */
#include "presets/DocumentsFolder.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetTestSupport.h"
#include "presets/ProgramChanges.h"
#include "support/FactoryArchive.h"

#include <gtest/gtest.h>

namespace
{
// Counts every audioProcessorChanged call and remembers whether any of them flagged a program
// change; parameter changes are ignored.
struct HostDisplay : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
    {
        ++updates;
        // The flag stays set once seen, so a later notification without programChanged cannot
        // clear it before the test reads it.
        programChanged = programChanged || details.programChanged;
    }
    int updates = 0;
    bool programChanged = false;
};

// A processor on a freshly installed library, with a host watching it.
struct ProgramsFixture : ::testing::Test
{
    ProgramsFixture() { processor.addListener(&host); }
    // The listener is removed in the destructor body, while both members still exist, so the
    // processor never keeps a pointer to the destroyed host.
    ~ProgramsFixture() override { processor.removeListener(&host); }

    // The folder is listed again on each call, so preset files a test writes show up in the
    // numbering.
    juce::Array<juce::File> library() const { return listPresets(userPresetFolder()); }

    TK88Processor processor;
    HostDisplay host;
};
} // namespace

// A name is the file name with only its last extension removed, so "My.Pad.v2.tk88preset" gives
// "My.Pad.v2". Any index at or past the end of the list gives "-" (3 and 127 here, and 0 for an
// empty list), and any negative index gives "".
TEST(ProgramNames, AreFileNamesWithoutExtensionDashBeyondTheListEmptyBelowZero)
{
    const juce::Array<juce::File> presets{juce::File("/p/Talvik Factory/A-11 Glass.tk88preset"),
                                          juce::File("/p/My.Pad.v2.tk88preset"), juce::File("/p/noext")};
    EXPECT_EQ(programNameAt(presets, 0), "A-11 Glass");
    EXPECT_EQ(programNameAt(presets, 1), "My.Pad.v2");
    EXPECT_EQ(programNameAt(presets, 2), "noext");
    EXPECT_EQ(programNameAt(presets, 3), "-");
    EXPECT_EQ(programNameAt(presets, 127), "-");
    EXPECT_EQ(programNameAt(presets, -1), "");
    EXPECT_EQ(programNameAt({}, 0), "-");
    EXPECT_EQ(programNameAt({}, -5), "");
}

TEST_F(ProgramsFixture, HostSees128ProgramsNamedFromTheLibrary)
{
    // Program 0 is the first "Talvik Factory" preset in case-insensitive order.
    juce::String first;
    for (const auto& entry : factory::readArchive())
    {
        if (entry.path.startsWith("Talvik Factory/"))
        {
            const auto title = factory::titleOf(entry.path);
            // compareIgnoreCase keeps the smallest title seen, which matches the case-insensitive
            // order of the library.
            if (first.isEmpty() || title.compareIgnoreCase(first) < 0)
                first = title;
        }
    }

    EXPECT_EQ(processor.getNumPrograms(), 128);
    EXPECT_EQ(processor.getProgramName(0), first);
    const int size = library().size();
    EXPECT_EQ(processor.getProgramName(size - 1), library().getLast().getFileNameWithoutExtension());
    EXPECT_EQ(processor.getProgramName(size), "-");
    // std::max makes the index at least 127 and never less than the library size, so it is always
    // past the last preset.
    EXPECT_EQ(processor.getProgramName(std::max(size, 127)), "-");
    EXPECT_EQ(processor.getProgramName(-1), "");

    // After a fresh install the 128 programs are all "Talvik Factory" presets.
    EXPECT_EQ(library()[127].getParentDirectory().getFileName(), "Talvik Factory");

    userPresetFolder().deleteRecursively();
    // With the folder gone, program 0 reads as "-", so names are not kept from the earlier calls.
    EXPECT_EQ(processor.getProgramName(0), "-");
}

TEST_F(ProgramsFixture, SameProgramNumberDoesNothing)
{
    // The processor starts on program 0, so asking for 0 records no pending number and triggers no
    // update.
    processor.setCurrentProgram(0);
    EXPECT_EQ(processor.pendingProgram.load(), -1);
    EXPECT_FALSE(processor.isUpdatePending());
}

// The preset sets key_root to 4 and mono to 1, but both are performance settings and keep 11 and
// 0; vcf_freq is not one, so it takes 40. The number only changes once the update has run.
TEST_F(ProgramsFixture, ProgramLoadsOnTheMessageThreadKeepingPerformance)
{
    writeText(userPresetFolder().getChildFile("zz Mine.tk88preset"),
              R"(<PARAMS ui_scale="100"><PARAM id="vcf_freq" value="40.0"/><PARAM id="key_root" value="4.0"/>
                 <PARAM id="mono" value="1.0"/></PARAMS>)");
    setPlain(processor, "key_root", 11.0f);
    const auto presets = library();
    const int target = presets.size() - 1;
    ASSERT_EQ(presets[target].getFileName(), "zz Mine.tk88preset");

    processor.setCurrentProgram(target);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    EXPECT_EQ(processor.pendingProgram.load(), target);
    EXPECT_TRUE(processor.isUpdatePending());

    processor.handleUpdateNowIfNeeded();
    EXPECT_EQ(processor.getCurrentProgram(), target);
    EXPECT_EQ(processor.pendingProgram.load(), -1);
    EXPECT_EQ(processor.currentProgramName, "zz Mine");
    EXPECT_EQ(processor.programRevision.load(), 1);
    EXPECT_EQ(plainValue(processor, "vcf_freq"), 40.0f);
    EXPECT_EQ(plainValue(processor, "key_root"), 11.0f);
    EXPECT_EQ(plainValue(processor, "mono"), 0.0f);
    EXPECT_TRUE(host.programChanged);
}

// An index equal to the library size points past the last file. The number is taken, but nothing
// is loaded, no revision is counted and the host is not told.
TEST_F(ProgramsFixture, ProgramNumberAtTheEndOfTheListOnlySetsTheNumber)
{
    const int size = library().size();
    const auto before = allPlainValues(processor);
    processor.setCurrentProgram(size);
    processor.handleAsyncUpdate();

    EXPECT_EQ(processor.getCurrentProgram(), size);
    EXPECT_EQ(processor.programRevision.load(), 0);
    EXPECT_EQ(processor.currentProgramName, "");
    EXPECT_EQ(allPlainValues(processor), before);
    EXPECT_EQ(host.updates, 0);
}

TEST_F(ProgramsFixture, NegativeProgramIsDroppedOnTheMessageThread)
{
    processor.setCurrentProgram(-1);
    EXPECT_EQ(processor.pendingProgram.load(), -1);
    processor.handleAsyncUpdate();
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    EXPECT_EQ(processor.programRevision.load(), 0);
}

// Only one pending slot exists, so the second request overwrites the first and a single load
// (revision 1) of program 2 follows.
TEST_F(ProgramsFixture, OnlyTheLastStoredProgramIsLoaded)
{
    processor.setCurrentProgram(1);
    processor.setCurrentProgram(2);
    processor.handleUpdateNowIfNeeded();
    EXPECT_EQ(processor.getCurrentProgram(), 2);
    EXPECT_EQ(processor.currentProgramName, library()[2].getFileNameWithoutExtension());
    EXPECT_EQ(processor.programRevision.load(), 1);
}

namespace
{
// One program request: from the host (setCurrentProgram) or a program change at the MIDI in.
struct ProgramRequest
{
    // False when the request comes from setCurrentProgram, true when it comes as a program change
    // message at the MIDI input.
    bool fromMidi;
    int program;
};

struct TwoRequestsCase
{
    const char* name;
    int startProgram;
    ProgramRequest first, second;
    int endProgram;
    // How far programRevision must rise after the start program is loaded, that is, how many
    // presets the two requests load.
    int loadsAfterTheStart;
};
} // namespace

TEST_F(ProgramsFixture, TheHostsLastRequestStandsWhenItAsksForTheCurrentProgram)
{
    // A request for the current program withdraws a different one still waiting; one waiting for
    // the current program itself (a MIDI reload) stays.
    const TwoRequestsCase cases[] = {
        {"host 5, then the current 0", 0, {false, 5}, {false, 0}, 0, 0},
        {"MIDI 7, then the current 5", 5, {true, 7}, {false, 5}, 5, 0},
        {"MIDI reload of the current 5, then 5", 5, {true, 5}, {false, 5}, 5, 1},
        {"host 5, then host 6", 0, {false, 5}, {false, 6}, 6, 1},
    };
    // processBlock is only called after prepareToPlay, at the same 64-sample block size the MIDI
    // requests use.
    processor.prepareToPlay(48000.0, 64);
    const auto request = [this](const ProgramRequest& r)
    {
        if (!r.fromMidi)
        {
            processor.setCurrentProgram(r.program);
            return;
        }
        juce::AudioBuffer<float> audio(2, 64);
        juce::MidiBuffer midi;
        // A program change on MIDI channel 1 at sample 0, read by the processor during
        // processBlock.
        midi.addEvent(juce::MidiMessage::programChange(1, r.program), 0);
        processor.processBlock(audio, midi);
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case first settles on its start program, so a case depends only on its own two
        // requests; for start 0 the processor is already there and nothing loads.
        processor.setCurrentProgram(c.startProgram);
        processor.handleUpdateNowIfNeeded();
        ASSERT_EQ(processor.getCurrentProgram(), c.startProgram);
        const int revision = processor.programRevision.load();
        const auto loaded = allPlainValues(processor);
        const auto name = processor.currentProgramName;

        request(c.first);
        request(c.second);
        processor.handleUpdateNowIfNeeded();

        EXPECT_EQ(processor.getCurrentProgram(), c.endProgram);
        EXPECT_EQ(processor.pendingProgram.load(), -1);
        EXPECT_EQ(processor.programRevision.load(), revision + c.loadsAfterTheStart);
        // When nothing loads, the name and every parameter must be exactly as they were after the
        // start program.
        if (c.loadsAfterTheStart == 0)
        {
            EXPECT_EQ(processor.currentProgramName, name);
            EXPECT_EQ(allPlainValues(processor), loaded);
        }
        else
        {
            EXPECT_EQ(processor.currentProgramName, library()[c.endProgram].getFileNameWithoutExtension());
        }
    }
}

// The half-written file cannot be parsed, yet the name, the revision and the host notification
// still follow the request. Parameters and uiRevision stay as they were.
TEST_F(ProgramsFixture, UnreadablePresetStillReportsTheProgramChange)
{
    writeText(userPresetFolder().getChildFile("zz broken.tk88preset"), "<PARAMS><PARAM id=");
    const auto presets = library();
    const int broken = presets.size() - 1;
    ASSERT_EQ(presets[broken].getFileName(), "zz broken.tk88preset");
    const auto before = allPlainValues(processor);
    const int revision = processor.uiRevision.load();

    processor.setCurrentProgram(broken);
    processor.handleAsyncUpdate();
    EXPECT_EQ(processor.currentProgramName, "zz broken");
    EXPECT_EQ(processor.programRevision.load(), 1);
    EXPECT_TRUE(host.programChanged);
    EXPECT_EQ(allPlainValues(processor), before);
    EXPECT_EQ(processor.uiRevision.load(), revision);
}

TEST_F(ProgramsFixture, PendingKeyWithScaleSetsBothAndCountsOnce)
{
    const int revision = processor.uiRevision.load();
    // exchange stores the values the way a producer on another thread would; the update below
    // resets both slots to -1.
    processor.pendingKeyRoot.exchange(7);
    processor.pendingKeyScale.exchange(0);
    processor.triggerAsyncUpdate();
    processor.handleUpdateNowIfNeeded();

    EXPECT_EQ(plainValue(processor, "key_root"), 7.0f);
    EXPECT_EQ(plainValue(processor, "key_scale"), 0.0f);
    // Root and scale applied together count as one UI revision, and no program load takes place.
    EXPECT_EQ(processor.uiRevision.load(), revision + 1);
    EXPECT_EQ(processor.pendingKeyRoot.load(), -1);
    EXPECT_EQ(processor.pendingKeyScale.load(), -1);
    EXPECT_EQ(processor.programRevision.load(), 0);
}

TEST_F(ProgramsFixture, PendingScaleWithoutRootIsDropped)
{
    const int revision = processor.uiRevision.load();
    processor.pendingKeyScale.exchange(0);
    processor.handleAsyncUpdate();
    // A scale without a root is dropped: key_scale keeps its default of 1 and the slot is cleared,
    // so the later root-only update does not bring it back.
    EXPECT_EQ(plainValue(processor, "key_scale"), 1.0f);
    EXPECT_EQ(processor.pendingKeyScale.load(), -1);
    EXPECT_EQ(processor.uiRevision.load(), revision);

    processor.pendingKeyRoot.exchange(9);
    processor.handleAsyncUpdate();
    EXPECT_EQ(plainValue(processor, "key_root"), 9.0f);
    EXPECT_EQ(plainValue(processor, "key_scale"), 1.0f);
    EXPECT_EQ(processor.uiRevision.load(), revision + 1);
}

TEST_F(ProgramsFixture, KeyIsAppliedBeforeTheProgramInOneUpdate)
{
    // The key is set first and then kept by the preset load, as a performance setting.
    processor.pendingKeyRoot.exchange(6);
    processor.pendingProgram.exchange(3);
    // handleAsyncUpdate is called directly, without a trigger, so both pending values are taken in
    // one pass; key_root 6 survives the load of program 3 because the load keeps performance
    // settings.
    processor.handleAsyncUpdate();
    EXPECT_EQ(plainValue(processor, "key_root"), 6.0f);
    EXPECT_EQ(processor.getCurrentProgram(), 3);
}
