#include "support/RandomPlaying.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

// Plays the tests' random-playing harness for a given time, one fresh instrument and seed per
// round, and prints what was left: notes still on at MIDI out, voices gated, events played.
//   talvik_random_playing [seconds, default 60] [first seed, default 1] [blocks per round, default 1000]
int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    uint32_t seed = argc > 2 ? (uint32_t)std::strtoul(argv[2], nullptr, 10) : 1u;
    const int64_t blocksPerRound = argc > 3 ? std::atoll(argv[3]) : 1000;

    // The instrument installs its factory banks into the home's Documents folder: a home of its own.
    std::string home = "/tmp/talvik-random-playing-XXXXXX";
    if (mkdtemp(home.data()) == nullptr)
        return 2;
    setenv("HOME", home.c_str(), 1);
    juce::ScopedJuceInitialiser_GUI runtime;

    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&]
    { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };

    PlayingTally total;
    int rounds = 0, unbalancedRounds = 0;
    do
    {
        RandomPlaying playing(seed);
        const auto tally = playing.play(blocksPerRound);
        if (!tally.balanced())
        {
            ++unbalancedRounds;
            std::printf("seed %u: %d notes left on, %d note-offs without a note-on, %d note-ons while on, "
                        "%d foreign messages, %d voices gated\n",
                        seed, tally.notesLeftOn, tally.offsWithoutOn, tally.onsWhileOn, tally.foreignMessages,
                        tally.gatedVoices);
        }
        total += tally;
        ++rounds;
        ++seed;
    } while (elapsed() < seconds);

    std::printf("%.0f s, %d rounds (%d unbalanced), %lld blocks, %lld events played, %lld notes out, "
                "%lld program loads\n",
                elapsed(), rounds, unbalancedRounds, (long long)total.blocks, (long long)total.eventsPlayed,
                (long long)total.notesOut, (long long)total.programLoads);
    std::printf("notes left on at MIDI out: %d, note-offs without a note-on: %d, note-ons while on: %d, "
                "foreign messages: %d, voices gated: %d\n",
                total.notesLeftOn, total.offsWithoutOn, total.onsWhileOn, total.foreignMessages,
                total.gatedVoices);

    juce::File(home).deleteRecursively();
    return total.balanced() ? 0 : 1;
}
