#include "support/NoteBalance.h"
#include "support/ProcessorHarness.h"
#include "support/ThreadMeetings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The editor writes strum-plate touches into the ring while the audio thread reads it. The ring
// never waits for its reader: it comes round to slots the audio thread has read before, and,
// when a burst outruns the blocks, to the slot being read. Either way every touch the audio
// thread takes plays a note that ends.
TEST(StrumPlateThreads, TouchesOutrunningTheBlocksEndEveryNoteTheyPlay)
{
    constexpr int bursts = 200;
    ProcessorHarness h(48000.0, 64);
    h.set("plate_mode", 1.0f);
    h.run(64); // the first block lays out the plate

    StartLine start(2);
    Rounds blocks;
    std::atomic<bool> touching{true};
    std::thread editor(
        [&]
        {
            start.arriveAndWait();
            // Bursts of twice a ring's worth, some released, as a fast swipe would write them,
            // each written while the blocks go on and read by a block begun after it.
            for (int burst = 0; burst < bursts; ++burst)
            {
                for (int i = 0; i < 128; ++i)
                    h->uiEventQueue.push(i % 13 == 12 ? -2 : (burst + i) % 12);
                blocks.awaitFromNow();
            }
            h->uiEventQueue.push(-2);
            touching.store(false);
        });

    NoteBalance sent;
    start.arriveAndWait();
    while (touching.load())
        blocks.run([&] { sent.add(h.run(64)); });
    editor.join();
    sent.add(h.run(64)); // takes the last release

    EXPECT_GE(blocks.count(), bursts);
    EXPECT_EQ(h->plateNote, -1);
    EXPECT_EQ(sent.totalLeftOn(), 0);
    EXPECT_EQ(sent.offsWithoutOn, 0);
    EXPECT_EQ(sent.onsWhileOn, 0);
}
