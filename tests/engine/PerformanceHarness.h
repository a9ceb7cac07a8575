#pragma once

#include "engine/TK88Processor.h"
#include "support/NoteBalance.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

// One note the processor sent out, placed on its sample clock.
struct SentNote
{
    int64_t time;
    int32_t note;
    int32_t velocity;
    bool isOn;

    bool operator==(const SentNote& o) const
    {
        return time == o.time && note == o.note && velocity == o.velocity && isOn == o.isOn;
    }
};

inline std::ostream& operator<<(std::ostream& os, const SentNote& n)
{
    return os << (n.isOn ? "on " : "off ") << n.note << " v" << n.velocity << " @" << n.time;
}

inline bool operator==(const NoteEvent& a, const NoteEvent& b)
{
    return a.time == b.time && a.note == b.note && a.isOn == b.isOn && a.key == b.key &&
           a.velocity == b.velocity;
}

inline std::ostream& operator<<(std::ostream& os, const NoteEvent& e)
{
    return os << (e.isOn ? "on " : "off ") << e.note << " key " << e.key << " v" << e.velocity << " @"
              << e.time;
}

inline SentNote on(int64_t time, int32_t note, int32_t velocity = 100)
{
    return {time, note, velocity, true};
}

inline SentNote off(int64_t time, int32_t note)
{
    return {time, note, 0, false};
}

// A processor at 48 kHz played block by block, with everything it sends kept in order.
class PerformanceTest : public ::testing::Test
{
protected:
    static constexpr int blockSize = 480;

    std::unique_ptr<TK88Processor> processor;
    std::vector<SentNote> sent;

    void SetUp() override { restart(); }

    // A fresh processor with nothing sent yet.
    void restart()
    {
        processor = std::make_unique<TK88Processor>();
        processor->prepareToPlay(48000.0, blockSize);
        sent.clear();
    }

    void set(const char* id, float plainValue) { setPlain(*processor, id, plainValue); }

    void useCMajor()
    {
        set("key_root", 0);
        set("key_scale", 0);
    }

    int64_t now() const { return processor->sampleClock; }

    // Runs one block and returns the notes it sent.
    std::vector<SentNote> block(juce::MidiBuffer input = {}, int n = blockSize)
    {
        juce::AudioBuffer<float> audio(2, n);
        return block(audio, input);
    }

    // One block as the host plays it while the instrument is bypassed.
    std::vector<SentNote> bypassedBlock(juce::MidiBuffer input = {}, int n = blockSize)
    {
        juce::AudioBuffer<float> audio(2, n);
        return block(audio, input, true);
    }

    std::vector<SentNote> block(juce::AudioBuffer<float>& audio, juce::MidiBuffer input,
                                bool bypassed = false)
    {
        const int64_t start = processor->sampleClock;
        if (bypassed)
            processor->processBlockBypassed(audio, input);
        else
            processor->processBlock(audio, input);
        std::vector<SentNote> out;
        for (const auto metadata : input)
        {
            const auto m = metadata.getMessage();
            EXPECT_EQ(m.getChannel(), 1);
            EXPECT_TRUE(m.isNoteOnOrOff()) << m.getDescription();
            if (m.isNoteOnOrOff())
                out.push_back({start + metadata.samplePosition, m.getNoteNumber(),
                               m.isNoteOn() ? (int32_t)m.getVelocity() : 0, m.isNoteOn()});
        }
        sent.insert(sent.end(), out.begin(), out.end());
        return out;
    }

    // Runs empty blocks until the block holding the given time has been processed.
    std::vector<SentNote> runPast(int64_t time)
    {
        std::vector<SentNote> out;
        while (processor->sampleClock <= time)
        {
            const auto more = block();
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }

    void touchPlate(int32_t value) { processor->uiEventQueue.push(value); }

    std::multiset<int32_t> gatedNotes() const
    {
        std::multiset<int32_t> notes;
        for (const auto& v : processor->voices)
            if (v.gate)
                notes.insert(v.note);
        return notes;
    }

    // The notes the MIDI output leaves sounding; must match the gated voices.
    std::multiset<int32_t> soundingFromMidi() const
    {
        std::map<int32_t, int> count;
        for (const auto& n : sent)
        {
            if (n.isOn)
                count[n.note] = 1;
            else
                count[n.note] = 0;
        }
        std::multiset<int32_t> notes;
        for (const auto& [note, c] : count)
            if (c > 0)
                notes.insert(note);
        return notes;
    }

    // What a synth downstream has been told of every note so far.
    NoteBalance midiBalance() const
    {
        NoteBalance balance;
        for (const auto& n : sent)
            balance.add(n.isOn, n.note);
        return balance;
    }

    std::vector<SentNote> onsOf(const std::vector<SentNote>& notes) const
    {
        std::vector<SentNote> ons;
        for (const auto& n : notes)
            if (n.isOn)
                ons.push_back(n);
        return ons;
    }
};
