#pragma once

#include "engine/TK88Processor.h"
#include "presets/ParameterSetting.h"
#include "support/NoteBalance.h"
#include "support/ThreadMeetings.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <random>
#include <thread>
#include <vector>

// What a stretch of random playing left behind once every key was let go.
struct PlayingTally
{
    int64_t blocks = 0;
    int64_t eventsPlayed = 0; // notes and program changes in, on-screen keys and plate touches
    int64_t notesOut = 0;     // note-ons that went out
    int64_t programLoads = 0; // programs the second thread loaded meanwhile
    int notesLeftOn = 0;      // note-ons at MIDI out still waiting for their note-off
    int offsWithoutOn = 0;    // note-offs of notes that were not on
    int onsWhileOn = 0;       // note-ons of notes already on
    int foreignMessages = 0;  // anything out that is not a note on channel 1
    int gatedVoices = 0;

    bool balanced() const
    {
        return notesLeftOn == 0 && offsWithoutOn == 0 && onsWhileOn == 0 && foreignMessages == 0 &&
               gatedVoices == 0;
    }

    PlayingTally& operator+=(const PlayingTally& o)
    {
        blocks += o.blocks;
        eventsPlayed += o.eventsPlayed;
        notesOut += o.notesOut;
        programLoads += o.programLoads;
        notesLeftOn += o.notesLeftOn;
        offsWithoutOn += o.offsWithoutOn;
        onsWhileOn += o.onsWhileOn;
        foreignMessages += o.foreignMessages;
        gatedVoices += o.gatedVoices;
        return *this;
    }
};

// One instrument played at random, block by block, the way hosts and players play it: notes on
// any channel, velocity-0 releases, keys pressed twice, bursts, every mode switch, the
// arpeggiator, modifiers and latches, the on-screen keyboard and the strum plate, re-prepares at
// other rates and sizes, and stretches of bypass; meanwhile a second thread loads programs as
// a host's message thread does. At the end every key is let go and the instrument plays on
// until everything has died away. Seeded: the same seed plays the same notes.
class RandomPlaying
{
public:
    explicit RandomPlaying(uint32_t seed) : rng(seed), programSeed(seed ^ 0x9e3779b9u)
    {
        processor->random.setSeed((juce::int64)seed);
        processor->prepareToPlay(rate, maxBlock);
    }

    // Plays the blocks, and on until the other thread has loaded a program meanwhile.
    PlayingTally play(int64_t blocks)
    {
        StartLine start(2);
        std::atomic<bool> stop{false};
        std::thread programs(
            [this, &start, &stop]
            {
                start.arriveAndWait();
                loadPrograms(stop);
            });

        start.arriveAndWait();
        for (int64_t b = 0; b < blocks || programsLoaded.count() == 0; ++b)
            blocksPlayed.run([this] { playOneBlock(); });

        stop.store(true);
        programs.join();
        tally.programLoads = programsLoaded.count();

        letEverythingGo();
        tally.notesLeftOn = out.totalLeftOn();
        tally.offsWithoutOn = out.offsWithoutOn;
        tally.onsWhileOn = out.onsWhileOn;
        tally.foreignMessages = out.foreign;
        for (const auto& v : processor->voices)
            tally.gatedVoices += v.gate ? 1 : 0;
        return tally;
    }

private:
    static constexpr int performanceCount = 16;
    struct Setting
    {
        const char* id;
        int lowest, highest;
    };
    static constexpr Setting settings[performanceCount] = {
        {"key_on", 0, 1},    {"mono", 0, 1},         {"arp", 0, 1},        {"plate_hold", 0, 1},
        {"ext_mode", 0, 1},  {"mod_oct", 0, 2},      {"strum", 1, 10},     {"sync", 0, 1},
        {"smooth", 0, 1},    {"transpose", -12, 12}, {"spread", 0, 5},     {"invert", -5, 5},
        {"key_root", 0, 11}, {"key_scale", 0, 8},    {"plate_mode", 0, 1}, {"key_host", 0, 1},
    };

    int uniform(int lowest, int highest) { return std::uniform_int_distribution<int>(lowest, highest)(rng); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p; }

    void loadPrograms(const std::atomic<bool>& stop)
    {
        std::mt19937 programRng(programSeed);
        do
        {
            // As a host sets a program: stored by any thread, loaded where the update runs.
            programsLoaded.run(
                [this, &programRng]
                {
                    processor->setCurrentProgram((int)(programRng() % 128u));
                    processor->handleAsyncUpdate();
                });
            // The next one after a stretch of playing, counted in blocks, not in time.
            blocksPlayed.awaitFromNow(1 + (int)(programRng() % maxBlocksBetweenPrograms), &stop);
        } while (!stop.load());
    }

    void playOneBlock()
    {
        if (chance(0.005))
            reprepare();
        if (bypassLeft == 0 && chance(0.004))
            bypassLeft = uniform(1, 40);
        if (chance(0.03))
        {
            // The mode switches, which cut what sounds, come up as often as all the rest.
            const auto& s = settings[chance(0.5) ? uniform(0, 2) : uniform(3, performanceCount - 1)];
            setPlainValueNotifyingHost(processor->parameters, s.id, (float)uniform(s.lowest, s.highest));
        }
        if (chance(0.02))
            touchKeyboard();
        if (chance(0.02))
            touchPlate();

        int n = uniform(1, maxBlock);
        if (chance(0.01))
            n = 0;
        juce::MidiBuffer midi = randomMidi(n);
        run(midi, n);
    }

    void reprepare()
    {
        static constexpr double rates[] = {22050.0, 44100.0, 48000.0, 96000.0};
        static constexpr int sizes[] = {32, 128, 480, 512, 1024};
        rate = rates[uniform(0, 3)];
        maxBlock = sizes[uniform(0, 4)];
        processor->releaseResources();
        processor->prepareToPlay(rate, maxBlock);
    }

    // The on-screen keyboard's four octaves, which the MIDI in plays over on every channel.
    static constexpr int lowestScreenKey = 36, highestScreenKey = 84;

    void touchKeyboard()
    {
        const int note = uniform(lowestScreenKey, highestScreenKey);
        if (keyboardHeld[note])
            processor->keyboardState.noteOff(1, note, 0.0f);
        else
            processor->keyboardState.noteOn(1, note, 0.8f);
        keyboardHeld[note] = !keyboardHeld[note];
        ++tally.eventsPlayed;
    }

    void touchPlate()
    {
        processor->uiEventQueue.push(chance(0.4) ? -2 : uniform(0, 13));
        ++tally.eventsPlayed;
    }

    juce::MidiBuffer randomMidi(int n)
    {
        int count = chance(0.6) ? uniform(0, 2) : uniform(3, 8);
        if (chance(0.02))
            count = uniform(50, 300); // a burst: a chord pad, a sequencer's whole bar at once
        std::vector<int> positions((size_t)count);
        for (auto& p : positions)
            p = uniform(0, std::max(0, n - 1));
        std::sort(positions.begin(), positions.end());

        juce::MidiBuffer midi;
        for (const int position : positions)
        {
            const int channel = uniform(1, 16);
            const int kind = uniform(0, 99);
            // Presses outweigh releases while few keys are down, as under a player's hands.
            const double pressShare = held.size() < 4 ? 0.7 : held.size() < 12 ? 0.5 : 0.2;
            if (kind < 4)
            {
                midi.addEvent(juce::MidiMessage::programChange(channel, uniform(0, 127)), position);
            }
            else if (kind < 7)
            {
                const int note = uniform(0, 127); // a stray release
                midi.addEvent(juce::MidiMessage::noteOff(channel, note), position);
            }
            else if (held.empty() || chance(pressShare))
            {
                // Many keys in and around the modifier zones; now and then a key again with no
                // note-off between, as merged controllers send it.
                const bool again = !held.empty() && chance(0.1);
                const int note = again ? held[(size_t)uniform(0, (int)held.size() - 1)]
                                       : (chance(0.3) ? uniform(36, 71) : uniform(24, 108));
                midi.addEvent(juce::MidiMessage::noteOn(channel, note, (juce::uint8)uniform(1, 127)),
                              position);
                held.push_back(note);
            }
            else
            {
                midi.addEvent(releaseOf(takeHeld(), channel), position);
            }
            ++tally.eventsPlayed;
        }
        return midi;
    }

    int takeHeld()
    {
        const auto i = (size_t)uniform(0, (int)held.size() - 1);
        const int note = held[i];
        held.erase(held.begin() + (std::ptrdiff_t)i);
        return note;
    }

    juce::MidiMessage releaseOf(int note, int channel)
    {
        // Half the players' gear sends a note-on of velocity 0 for a release.
        return chance(0.5) ? juce::MidiMessage::noteOn(channel, note, (juce::uint8)0)
                           : juce::MidiMessage::noteOff(channel, note);
    }

    void run(juce::MidiBuffer& midi, int n)
    {
        buffer.setSize(2, n, false, false, true);
        if (bypassLeft > 0)
        {
            --bypassLeft;
            processor->processBlockBypassed(buffer, midi);
        }
        else
        {
            processor->processBlock(buffer, midi);
        }
        for (const auto metadata : midi)
        {
            const auto m = metadata.getMessage();
            out.add(m);
            tally.notesOut += m.isNoteOn() ? 1 : 0;
        }
        ++tally.blocks;
    }

    void letEverythingGo()
    {
        bypassLeft = 0;
        juce::MidiBuffer midi;
        while (!held.empty())
            midi.addEvent(releaseOf(takeHeld(), uniform(1, 16)), 0);
        for (int note = 0; note < 128; ++note)
            if (keyboardHeld[note])
                processor->keyboardState.noteOff(1, note, 0.0f);
        processor->uiEventQueue.push(-2);
        run(midi, maxBlock);

        // Long enough for the slowest arpeggiator note, a latched chord and a burst's backlog.
        for (int64_t played = 0; played < (int64_t)(rate * 6.0); played += maxBlock)
        {
            juce::MidiBuffer none;
            run(none, maxBlock);
        }
    }

    std::unique_ptr<TK88Processor> processor = std::make_unique<TK88Processor>();
    std::mt19937 rng;
    uint32_t programSeed;
    double rate = 48000.0;
    int maxBlock = 512;
    int bypassLeft = 0;
    std::vector<int> held; // notes pressed by the MIDI in and not yet released, once per press
    bool keyboardHeld[128] = {};
    juce::AudioBuffer<float> buffer{2, 1024};
    NoteBalance out;
    PlayingTally tally;
    // The two threads' rounds, each the other's clock.
    Rounds blocksPlayed;
    Rounds programsLoaded;
    static constexpr uint32_t maxBlocksBetweenPrograms = 64;
};
