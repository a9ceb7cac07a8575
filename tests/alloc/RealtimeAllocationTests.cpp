#include "alloc/PlayingSession.h"
#include "support/MidiPanic.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
// A processor prepared for the player's blocks, in a home folder of its own.
struct AllocationTest : ::testing::Test
{
    ProcessorHarness h{48000.0, HostLikePlayer::blockSize};
    HostLikePlayer player{*h};

    // Plays `what` with counting and expects no allocation and no free inside any block.
    template <typename Playing> void expectNoAllocation(Playing what, const char* name)
    {
        resetAllocationTally();
        what();
        const auto tally = allocationTally();
        EXPECT_EQ(tally.allocations, 0) << name << "\n" << describeCountedCalls();
        EXPECT_EQ(tally.frees, 0) << name << "\n" << describeCountedCalls();
    }
};

std::vector<juce::MidiMessage> ons(std::initializer_list<int> notes)
{
    std::vector<juce::MidiMessage> messages;
    for (int n : notes)
        messages.push_back(noteOn(n));
    return messages;
}

std::vector<juce::MidiMessage> offs(std::initializer_list<int> notes)
{
    std::vector<juce::MidiMessage> messages;
    for (int n : notes)
        messages.push_back(noteOff(n));
    return messages;
}
} // namespace

TEST_F(AllocationTest, APlayedSessionAllocatesNothingOnceWarm)
{
    playSession(player); // the warm-up pass
    resetAllocationTally();
    const int warmUpBlocks = player.blocksPlayed;
    playSession(player);

    const auto tally = allocationTally();
    EXPECT_EQ(tally.allocations, 0) << describeCountedCalls();
    EXPECT_EQ(tally.frees, 0) << describeCountedCalls();
    // The program change and the detected key each post one update; what the framework's
    // posting allocates is the one thing left out of the count.
    RecordProperty("asyncPostAllocations", tally.asyncPosts);
    std::cout << "session of " << player.blocksPlayed - warmUpBlocks << " blocks: " << tally.allocations
              << " allocations, " << tally.frees << " frees, " << tally.asyncPosts
              << " inside async-update posting\n";
}

TEST_F(AllocationTest, DirectAndMonoPlayingAllocateNothing)
{
    player.set("key_on", 0.0f);
    player.block(ons({60}));
    player.block(offs({60})); // settle

    expectNoAllocation(
        [this]
        {
            player.block(ons({60, 64, 67, 71, 74, 77, 81}));
            player.block();
            player.block(offs({60, 64, 67}));
            player.block({noteOn(50), noteOff(71), noteOff(74), noteOff(77), noteOff(81)});
            player.block();
        },
        "direct notes");

    player.set("mono", 1.0f);
    player.block();
    expectNoAllocation(
        [this]
        {
            player.block(ons({60, 62, 64}));
            player.block(offs({64, 62}));
            player.block(offs({60}));
        },
        "mono notes");
}

TEST_F(AllocationTest, MidiPanicsAllocateNothing)
{
    // Two panics in one block, as the standalone's MIDI input can gather them, and one in each
    // of four blocks in a row, as a host sends them; each time over held notes, and with a note
    // played straight after.
    const auto panic = midiPanic();
    auto twoPanics = panic;
    twoPanics.insert(twoPanics.end(), panic.begin(), panic.end());
    twoPanics.push_back(noteOn(72));

    const struct
    {
        const char* name;
        float keyOn, mono;
    } modes[] = {{"direct", 0.0f, 0.0f}, {"mono", 1.0f, 1.0f}};
    for (const auto& mode : modes)
    {
        SCOPED_TRACE(mode.name);
        player.set("key_on", mode.keyOn);
        player.set("mono", mode.mono);
        player.blocks(2);
        player.block(ons({60, 64}));
        expectNoAllocation([&] { player.block(twoPanics); }, "two panics in one block");
        player.block(ons({60, 64}));
        expectNoAllocation(
            [&]
            {
                for (int i = 0; i < 4; ++i)
                    player.block(panic);
                player.block(ons({72}));
            },
            "four panics in four blocks");
        player.blocks(40);
    }
}

TEST_F(AllocationTest, ABurstBeyondTheEventQueuesRoomAllocatesNothing)
{
    // More strikes than the queue has room for, then a release that waits for room.
    std::vector<juce::MidiMessage> burst(5000, noteOn(72));
    burst.push_back(noteOff(60));
    player.set("key_on", 0.0f);
    player.blocks(2);
    player.block(ons({60}));
    expectNoAllocation(
        [&]
        {
            player.block(burst);
            player.blocks(40);
        },
        "a burst beyond the queue's room");
}

TEST_F(AllocationTest, TheOnScreenKeyboardAllocatesNothing)
{
    player.set("key_on", 0.0f);
    player.blocks(2);
    player.screenKey(60, true);
    expectNoAllocation([this] { player.block(); }, "on-screen key down");
    player.screenKey(60, false);
    expectNoAllocation([this] { player.block(); }, "on-screen key up");
}

TEST_F(AllocationTest, ChordsStrumPlateAndArpeggiatorStepsAllocateNothing)
{
    player.blocks(2);
    expectNoAllocation([this] { player.block(ons({60})); }, "a chord key");

    player.touchPlate(3);
    expectNoAllocation([this] { player.blocks(30); }, "the strum and a plate touch");
    player.touchPlate(5);
    player.touchPlate(-2);
    expectNoAllocation([this] { player.block(); }, "plate touches");

    player.set("arp", 1.0f);
    player.set("strum", 1.0f);
    expectNoAllocation([this] { player.blocks(100); }, "arpeggiator steps");
    player.set("arp", 0.0f);
    expectNoAllocation([this] { player.blocks(2); }, "arpeggiator hand-over");
}

TEST_F(AllocationTest, AProgramChangeAllocatesOnlyInsideTheFrameworksPosting)
{
    player.blocks(2);
    player.runMessageLoop(); // nothing left waiting in the message queue
    resetAllocationTally();
    player.block({juce::MidiMessage::programChange(1, 2)});

    // The posting adds the update to the framework's message queue, which allocates a slot
    // when the queue is empty (once per post) and none while other messages wait.
    const auto tally = allocationTally();
    EXPECT_EQ(tally.allocations, 0) << describeCountedCalls();
    EXPECT_EQ(tally.frees, 0) << describeCountedCalls();
    EXPECT_LE(tally.asyncPosts, 1);
    RecordProperty("asyncPostAllocations", tally.asyncPosts);
    std::cout << "one program change: " << tally.asyncPosts << " allocation inside async-update posting\n";
}
