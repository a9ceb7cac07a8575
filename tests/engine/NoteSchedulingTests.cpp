/*
 * Drives the processor through ProcessorHarness by pushing NoteEvents onto its eventQueue, stamped
 * with absolute sample-clock times, then checks the MIDI each block sends and the state left in
 * the voices. Queued events play at their time minus the block's starting clock, late ones at
 * offset zero, with at most 128 per block. The tests then follow notes through voice allocation,
 * stealing, glide, pitch per range and detune, hold counts shared by note sources, and the mono
 * note stack.
 */
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Prepared at 48 kHz; notes are queued as the performance layer queues them.
struct NoteScheduling : ::testing::Test
{
    ProcessorHarness h;

    // Times are on the processor's absolute sample clock, not offsets within a block. A note-off
    // is queued with velocity 64 whatever is passed, yet the MIDI note-off still goes out with
    // velocity 0.
    void queue(int64_t time, int note, bool isOn, int key = NoteSource::direct, int velocity = 100)
    {
        h->eventQueue.push_back({time, note, isOn, key, isOn ? velocity : 64});
    }

    // Notes of the MIDI output as "+60@0" (on) or "-60@0" (off) texts.
    static std::vector<std::string> notesOf(const juce::MidiBuffer& midi)
    {
        std::vector<std::string> out;
        for (const auto& m : messagesOf(midi))
            out.push_back((m.message.isNoteOn() ? "+" : "-") + std::to_string(m.message.getNoteNumber()) +
                          "@" + std::to_string(m.sample));
        return out;
    }

    using Notes = std::vector<std::string>;
};

// Equal temperament around note 69 at 440 Hz, with detune in cents: note 81 with no detune and
// factor 1 gives 880 Hz. The factor carries the range's octave shift.
double frequencyOf(int note, float detuneCents, double factor = 1.0)
{
    return std::pow(2.0, (note - 69 + detuneCents / 100.0) / 12.0) * 440.0 * factor;
}
} // namespace

TEST_F(NoteScheduling, EventsPlayAtTheirSampleOffsets)
{
    // Queued out of time order, yet the output comes sorted. The event at 700 lands in the next
    // block at 700 - 512 = 188.
    queue(300, 64, true);
    queue(10, 60, true);
    queue(700, 60, false); // next block
    EXPECT_EQ(notesOf(h.run(512)), (Notes{"+60@10", "+64@300"}));
    EXPECT_EQ(h->sampleClock, 512);
    EXPECT_EQ(notesOf(h.run(512)), (Notes{"-60@188"}));
    EXPECT_EQ(h->sampleClock, 1024);
}

TEST_F(NoteScheduling, EventsDueTogetherKeepTheirQueueOrder)
{
    // Three events share time 5 and keep their queue order, while the earlier note 60 still goes
    // first.
    queue(5, 62, true);
    queue(5, 62, false);
    queue(5, 62, true);
    queue(0, 60, true);
    EXPECT_EQ(notesOf(h.run(64)), (Notes{"+60@0", "+62@5", "-62@5", "+62@5"}));
}

TEST_F(NoteScheduling, LateEventsPlayAtTheStartOfTheBlock)
{
    h.run(1000);
    // The clock already stands at 1000, so time 3 is past; it is played at offset 0 rather than
    // dropped.
    queue(3, 60, true); // long past
    EXPECT_EQ(notesOf(h.run(64)), (Notes{"+60@0"}));
}

TEST_F(NoteScheduling, AtMost128EventsPerBlockTheRestWait)
{
    // 65 note-ons and 65 note-offs make 130 events. 128 fit the block, and the last two offs
    // (notes 63 and 64 at times 163 and 164) wait and come out late at offset 0.
    for (int i = 0; i < 65; ++i)
        queue(i, i, true);
    for (int i = 0; i < 65; ++i)
        queue(100 + i, i, false);
    const auto first = h.run(512);
    EXPECT_EQ(first.getNumEvents(), 128);
    EXPECT_EQ(h->eventQueue.size(), 2u);
    EXPECT_EQ(notesOf(h.run(512)), (Notes{"-63@0", "-64@0"}));
}

TEST_F(NoteScheduling, ABlockWithoutSamplesKeepsItsEventsQueued)
{
    queue(0, 60, true);
    // A zero-sample block sends nothing and takes nothing off the queue.
    EXPECT_EQ(h.run(0).getNumEvents(), 0);
    EXPECT_EQ(h->eventQueue.size(), 1u);
    EXPECT_EQ(notesOf(h.run(16)), (Notes{"+60@0"}));
}

TEST_F(NoteScheduling, MidiOutIsChannelOneWithClampedVelocities)
{
    // Velocity 0 is raised to 1 and 300 lowered to 127. The note-off goes out as the three bytes
    // 0x80, note, 0: a note-off on channel 1 with zero velocity.
    queue(0, 60, true, NoteSource::direct, 0);
    queue(1, 61, true, NoteSource::direct, 300);
    queue(2, 60, false);
    const auto out = messagesOf(h.run(64));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].message.getVelocity(), 1);
    EXPECT_EQ(out[1].message.getVelocity(), 127);
    EXPECT_TRUE(out[2].message.isNoteOff());
    for (const auto& m : out)
    {
        EXPECT_EQ(m.message.getChannel(), 1);
        EXPECT_EQ(m.message.getRawDataSize(), 3);
    }
    EXPECT_EQ(out[2].message.getRawData()[0], 0x80);
    EXPECT_EQ(out[2].message.getRawData()[2], 0);
}

TEST_F(NoteScheduling, IncomingMidiIsNeverPassedOn)
{
    juce::MidiBuffer in;
    in.addEvent(juce::MidiMessage::programChange(3, 7), 0);
    in.addEvent(juce::MidiMessage::controllerEvent(1, 1, 64), 4);
    // Neither the program change nor the controller reaches the output.
    EXPECT_EQ(h.run(64, in).getNumEvents(), 0);
}

TEST_F(NoteScheduling, DirectNotesFromMidiOnAnyChannel)
{
    // key_on is set to 0 and a block runs before the MIDI is sent. A note on channel 9 then comes
    // out on channel 1, at its own sample offset and velocity.
    h.set("key_on", 0.0f);
    h.run(64);
    juce::MidiBuffer in;
    in.addEvent(juce::MidiMessage::noteOn(9, 60, (juce::uint8)90), 7);
    in.addEvent(juce::MidiMessage::noteOff(9, 60), 20);
    const auto out = messagesOf(h.run(64, in));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].message.isNoteOn());
    EXPECT_EQ(out[0].sample, 7);
    EXPECT_EQ(out[0].message.getVelocity(), 90);
    EXPECT_EQ(out[0].message.getChannel(), 1);
    EXPECT_TRUE(out[1].message.isNoteOff());
    EXPECT_EQ(out[1].sample, 20);
}

TEST_F(NoteScheduling, HeldNotesTakeVoicesInOrderAndTheSeventhStealsTheOldest)
{
    // Six notes fill the six voices in order. startStamp counts from 1, so voice v holds stamp v +
    // 1.
    for (int i = 0; i < 6; ++i)
        queue(i, 60 + i, true);
    h.run(64);
    for (int v = 0; v < 6; ++v)
    {
        EXPECT_EQ(h->voices[v].note, 60 + v);
        EXPECT_TRUE(h->voices[v].gate);
        EXPECT_EQ(h->voices[v].startStamp, v + 1);
        EXPECT_EQ(h->voiceNotes[v].load(), 60 + v);
    }

    // Porta 1 makes the steal glide. The seventh note takes voice 0, whose stamp 1 is the oldest,
    // and after one sample its frequency is still within 1% of the gap from the old pitch.
    h.set("porta", 1.0f);
    const double oldFrequency = h->voices[0].frequency;
    queue(h->sampleClock, 72, true);
    h.run(1);
    const auto& stolen = h->voices[0];
    EXPECT_EQ(stolen.note, 72);
    EXPECT_EQ(stolen.startStamp, 7);
    EXPECT_DOUBLE_EQ(stolen.targetFrequency, frequencyOf(72, -1.11f));
    EXPECT_NEAR(stolen.frequency, oldFrequency, std::abs(stolen.targetFrequency - oldFrequency) * 0.01);
    // The glide time constant is 150^(porta/127) x 0.02 s. At porta 1 and 48 kHz that is about
    // 1.04 x 960, near 999 samples.
    const double expectedGlide = 1.0 - std::exp(-1.0 / (std::pow(150.0, 1.0 / 127.0) * 0.02 * 48000.0));
    EXPECT_DOUBLE_EQ(stolen.glideCoeff, expectedGlide);
}

TEST_F(NoteScheduling, AVoiceTakenFromRestNeverGlides)
{
    // Even at full portamento, a voice starting from rest jumps straight to its pitch: glideCoeff
    // is 1.0 and note 69 sits at 440 Hz.
    h.set("porta", 127.0f);
    queue(0, 69, true);
    h.run(64);
    EXPECT_DOUBLE_EQ(h->voices[0].frequency, 440.0);
    EXPECT_EQ(h->voices[0].glideCoeff, 1.0);
}

TEST_F(NoteScheduling, PitchFollowsRangeAndTheDetuneTable)
{
    struct Case
    {
        int note;
        float range;
        double expected;
    };
    // Range 0, 1 and 2 halve, keep and double the pitch. Notes below 36 or above 96 take the
    // detune of the nearest end of the table.
    const Case cases[] = {
        {69, 1, 440.0},                     // exactly concert pitch at 8'
        {69, 0, 220.0},                     // 16' halves
        {69, 2, 880.0},                     // 4' doubles
        {20, 1, frequencyOf(20, 0.27f)},    // below 36: the detune of 36
        {120, 1, frequencyOf(120, -1.11f)}, // above 96: the detune of 96
        {60, 1, frequencyOf(60, -2.49f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.note);
        h.set("range", c.range);
        // startVoice and releaseVoice are called directly on voice 3, bypassing the event queue.
        h->startVoice(3, c.note);
        EXPECT_DOUBLE_EQ(h->voices[3].targetFrequency, c.expected);
        h->releaseVoice(3);
    }
}

TEST_F(NoteScheduling, OneNoteFromTwoSourcesSoundsUntilBothRelease)
{
    queue(0, 60, true, NoteSource::direct);
    queue(10, 60, true, NoteSource::plateOrArp);
    // A second source's note-on for the same note retriggers voice 0 (an off, then an on at 10)
    // rather than taking voice 1.
    EXPECT_EQ(notesOf(h.run(64)), (Notes{"+60@0", "-60@10", "+60@10"}));
    EXPECT_EQ(h->voices[0].note, 60);
    EXPECT_FALSE(h->voices[1].gate);

    // The note is held by two sources, so releasing one leaves it sounding. Only the second
    // release sends the off, moves the voice to stage 4 and sets voiceNotes back to -1.
    queue(h->sampleClock + 5, 60, false, NoteSource::direct);
    EXPECT_EQ(notesOf(h.run(64)), (Notes{}));
    EXPECT_TRUE(h->voices[0].gate);

    queue(h->sampleClock + 5, 60, false, NoteSource::plateOrArp);
    EXPECT_EQ(notesOf(h.run(64)), (Notes{"-60@5"}));
    EXPECT_FALSE(h->voices[0].gate);
    EXPECT_EQ(h->voices[0].envStage, 4);
    EXPECT_EQ(h->voiceNotes[0].load(), -1);
}

TEST_F(NoteScheduling, ANoteOffWithoutANoteOnSendsNothing)
{
    // An unmatched note-off sends nothing and leaves the hold count at 0 rather than driving it
    // negative.
    queue(0, 61, false);
    EXPECT_EQ(notesOf(h.run(64)), (Notes{}));
    EXPECT_EQ(h->noteHoldCounts[61], 0);
}

TEST_F(NoteScheduling, ARestruckNoteReusesItsReleaseTail)
{
    // Note 60 is released while 62 holds voice 1, so voice 0 sits in stage 4. Restriking 60 takes
    // voice 0 back instead of a free voice.
    queue(0, 60, true);
    queue(1, 62, true);
    queue(2, 60, false);
    h.run(64);
    ASSERT_EQ(h->voices[0].envStage, 4);
    queue(h->sampleClock, 60, true);
    h.run(64);
    EXPECT_TRUE(h->voices[0].gate);
    EXPECT_EQ(h->voices[0].note, 60);
}

TEST_F(NoteScheduling, MonoVoiceReturnsToTheStillHeldNote)
{
    // Mono notes share voice 0: the second mono note sends the first note's off and its own on at
    // the same offset.
    queue(0, 60, true, NoteSource::mono, 90);
    queue(10, 64, true, NoteSource::mono, 91);
    EXPECT_EQ(notesOf(h.run(64)), (Notes{"+60@0", "-60@10", "+64@10"}));
    EXPECT_EQ(h->voices[0].note, 64);

    // With portamento the return glides from the released note's pitch.
    h.set("porta", 1.0f);
    const double releasedFrequency = h->voices[0].frequency;
    // Releasing the top note returns to 60, still on the stack, with velocity 64, gliding from
    // 64's pitch. After 64 samples the frequency has left the released pitch but covered less than
    // a tenth of the way.
    queue(h->sampleClock + 3, 64, false, NoteSource::mono);
    const auto back = messagesOf(h.run(64));
    const double expectedGlide = 1.0 - std::exp(-1.0 / (std::pow(150.0, 1.0 / 127.0) * 0.02 * 48000.0));
    EXPECT_DOUBLE_EQ(h->voices[0].glideCoeff, expectedGlide);
    EXPECT_LT(h->voices[0].frequency, releasedFrequency);
    EXPECT_GT(h->voices[0].frequency,
              h->voices[0].targetFrequency + 0.9 * (releasedFrequency - h->voices[0].targetFrequency));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(back[0].message.isNoteOff());
    EXPECT_EQ(back[0].message.getNoteNumber(), 64);
    EXPECT_TRUE(back[1].message.isNoteOn());
    EXPECT_EQ(back[1].message.getNoteNumber(), 60);
    EXPECT_EQ(back[1].message.getVelocity(), 64);
    EXPECT_EQ(h->voices[0].note, 60);
    EXPECT_EQ(h->monoNoteStack, (std::vector<int32_t>{60}));

    queue(h->sampleClock, 60, false, NoteSource::mono);
    EXPECT_EQ(notesOf(h.run(64)), (Notes{"-60@0"}));
    EXPECT_FALSE(h->voices[0].gate);
    // Only voice 0 was ever used, so the other voices still hold note -1.
    for (int v = 1; v < 6; ++v)
        EXPECT_EQ(h->voices[v].note, -1);
}

TEST_F(NoteScheduling, MonoReleaseOfAnEarlierNoteChangesNothing)
{
    // Releasing 60, which is below the top of the stack, sends nothing, and 64 keeps sounding.
    queue(0, 60, true, NoteSource::mono);
    queue(1, 64, true, NoteSource::mono);
    h.run(64);
    queue(h->sampleClock, 60, false, NoteSource::mono);
    EXPECT_EQ(notesOf(h.run(64)), (Notes{}));
    EXPECT_EQ(h->voices[0].note, 64);
    EXPECT_TRUE(h->voices[0].gate);
}

TEST_F(NoteScheduling, KeyboardNotesAreMergedIntoTheInput)
{
    // A note-on in keyboardState comes out in the next block's MIDI just like an incoming note.
    h.set("key_on", 0.0f);
    h.run(64);
    h->keyboardState.noteOn(1, 67, 0.5f);
    const auto out = messagesOf(h.run(64));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].message.getNoteNumber(), 67);
}
