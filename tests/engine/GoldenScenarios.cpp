/*
 * Builds the list of performances that the golden render test instantiates, one test per entry, in
 * this order. A few note lists and one effect setup are shared across entries that differ in
 * sample rate, block size, channel count or length. The renderer applies the settings in list
 * order before prepareToPlay. It applies each change at the start of the first block whose end
 * passes the change's sample. Any edit here changes the rendered hashes, so the matching entry in
 * the references table no longer agrees.
 */
#include "GoldenRenders.h"

namespace
{
// Seven notes held one after another (the seventh steals a voice), a note struck again
// while it sounds, and notes beyond both ends of the detune table.
const std::vector<GoldenNote> singleNotes = {
    {0.00, 48, 0.9}, {0.05, 55, 0.8}, {0.10, 60, 0.7}, {0.15, 64, 0.6}, {0.20, 67, 0.5},  {0.25, 72, 0.4},
    {0.35, 76, 0.3}, {0.50, 60, 0.3}, {1.00, 36, 0.3}, {1.05, 96, 0.2}, {1.10, 100, 0.2}, {1.15, 30, 0.2},
};

// Chords in the key, with modifier keys held ("7" from 50, "MIN" from 55).
const std::vector<GoldenNote> chords = {
    {0.00, 50, 0.8}, {0.05, 62, 0.5}, {0.55, 55, 0.75}, {0.60, 67, 0.6}, {1.00, 74, 0.4},
};

// A lead line for the mono voice: legato steps, a return to a held note, and a release.
const std::vector<GoldenNote> lead = {
    {0.00, 60, 1.0}, {0.20, 64, 0.3}, {0.40, 67, 0.4}, {1.10, 72, 0.2}, {1.20, 70, 0.3},
};

// This effect setup is reused by five scenarios, so the same patch is rendered at three rates,
// three block sizes and on a one-channel bus.
const std::vector<GoldenSetting> everyEffect = {
    {"key_on", 0}, {"chorus", 2}, {"satch", 70}, {"del_mix", 50}, {"rev_mix", 50}, {"hpf", 0},
};

// Automation of many controls at once, every few blocks.
std::vector<GoldenChange> automation()
{
    std::vector<GoldenChange> changes;
    // Makes 36 steps, 0.05 s apart, from 0 to 1.75 s, with 15 changes per step, 540 in all. At 48
    // kHz with 64-sample blocks, the step at 0.05 s is sample 2400 and lands in the block starting
    // at 2368.
    for (int i = 0; i < 36; ++i)
    {
        const double at = 0.05 * i;
        // The multiplier spreads the resonance over 0 to 127; for example, i = 3 gives 111.
        changes.push_back({at, "vcf_res", (float)((i * 37) % 128)});
        // This stays within 40 to 119; for example, i = 7 gives 40 + 91 % 80 = 51.
        changes.push_back({at, "vcf_freq", (float)(40 + (i * 13) % 80)});
        changes.push_back({at, "chorus", (float)(i % 3)});
        changes.push_back({at, "hpf", (float)(i % 4)});
        changes.push_back({at, "satch", (float)((i * 29) % 128)});
        // Sync switches every four steps: steps 0 to 3 give 0, and steps 4 to 7 give 1.
        changes.push_back({at, "sync", (float)((i / 4) % 2)});
        changes.push_back({at, "del_time", (float)((i * 11) % 128)});
        // Every fifth step sets 0; the others rise from 41 up to 74 at step 34.
        changes.push_back({at, "rev_mix", (float)(i % 5 == 0 ? 0 : 40 + i)});
        changes.push_back({at, "env_d", (float)((i * 17) % 128)});
        changes.push_back({at, "env_s", (float)((i * 23) % 128)});
        changes.push_back({at, "lfo_rate", (float)((i * 7) % 128)});
        // The mode switches every six steps.
        changes.push_back({at, "vca_mode", (float)((i / 6) % 2)});
        changes.push_back({at, "dco_sub", (float)((i * 19) % 128)});
        // The level rises from 60 to 95 while the master falls from 127 to 92.
        changes.push_back({at, "vca_level", (float)(60 + i)});
        changes.push_back({at, "master", (float)(127 - i)});
    }
    return changes;
}
} // namespace

// Names must be unique: gtest builds test names from them, and the render cache is keyed by name
// and routine set.
std::vector<GoldenScenario> goldenScenarios()
{
    std::vector<GoldenScenario> s;
    // The default patch, chords in key mode, at every rate and block size.
    s.push_back({"default 48k b64", 48000, 64, 2, 2.0, {}, chords, {}});
    // 2 s at 44.1 kHz is 88200 samples, which is not a multiple of 333, so whole blocks are
    // rendered up to 265 × 333 = 88245 samples.
    s.push_back({"default 44k b333", 44100, 333, 2, 2.0, {}, chords, {}});
    // 192000 samples in 4096-sample blocks make 47 blocks, the last one reaching past the nominal
    // length.
    s.push_back({"default 96k b4096", 96000, 4096, 2, 2.0, {}, chords, {}});
    // Block size 1 means 72000 single-sample blocks, with the state hashed after each one.
    s.push_back({"default 48k b1", 48000, 1, 2, 1.5, {}, chords, {}});
    s.push_back({"single notes 48k b64", 48000, 64, 2, 1.8, {{"key_on", 0}}, singleNotes, {}});

    s.push_back({"every effect 48k b64", 48000, 64, 2, 2.0, everyEffect, singleNotes, {}});
    s.push_back({"every effect 44k b333", 44100, 333, 2, 2.0, everyEffect, singleNotes, {}});
    s.push_back({"every effect 96k b4096", 96000, 4096, 2, 2.0, everyEffect, singleNotes, {}});
    s.push_back({"every effect 48k b1", 48000, 1, 2, 1.5, everyEffect, singleNotes, {}});
    // With one channel, the output hash covers a single channel.
    s.push_back({"every effect mono bus 48k b333", 48000, 333, 1, 2.0, everyEffect, singleNotes, {}});

    s.push_back({"noise and modulation 48k b333",
                 48000,
                 333,
                 2,
                 2.0,
                 {{"key_on", 0},
                  {"dco_noise", 90},
                  {"dco_sub", 80},
                  {"wave_pulse", 1},
                  {"pwm_src", 0},
                  {"dco_pwm", 100},
                  {"dco_lfo", 30},
                  {"vcf_lfo", 60},
                  {"lfo_delay", 40},
                  {"lfo_rate", 70},
                  {"sync", 0},
                  {"vcf_res", 100}},
                 singleNotes,
                 {}});
    // 1.8 s at 96 kHz is 172800 samples, exactly 2700 blocks of 64.
    s.push_back({"portamento 96k b64",
                 96000,
                 64,
                 2,
                 1.8,
                 {{"key_on", 0}, {"porta", 60}, {"range", 0}},
                 singleNotes,
                 {}});
    s.push_back(
        {"mono 44k b4096", 44100, 4096, 2, 2.0, {{"mono", 1}, {"porta", 40}, {"range", 2}}, lead, {}});
    // Note 62 is held from 0 to 1.2 s, and note 67 joins at 0.9 s, so the two overlap for 0.3 s.
    s.push_back({"arpeggiator 48k b64",
                 48000,
                 64,
                 2,
                 2.0,
                 {{"arp", 1}, {"strum", 5}},
                 {{0.0, 62, 1.2}, {0.9, 67, 0.8}},
                 {}});
    // The invert setting here is negative.
    s.push_back({"key chords 44k b333",
                 44100,
                 333,
                 2,
                 2.0,
                 {{"key_root", 7}, {"key_scale", 3}, {"spread", 4}, {"invert", -2}, {"strum", 8}},
                 chords,
                 {}});
    s.push_back({"gate and self-oscillation 48k b333",
                 48000,
                 333,
                 2,
                 1.8,
                 {{"key_on", 0},
                  {"vca_mode", 1},
                  {"vcf_res", 127},
                  {"vcf_pol", 1},
                  {"vcf_env", 90},
                  {"hpf", 3},
                  {"chorus", 1},
                  {"env_s", 0}},
                 singleNotes,
                 {}});
    s.push_back({"extremes 96k b333",
                 96000,
                 333,
                 2,
                 2.0,
                 {{"key_on", 0},
                  {"sync", 1},
                  {"del_time", 127},
                  {"del_fb", 127},
                  {"del_mix", 127},
                  {"satch", 127},
                  {"master", 127},
                  {"rev_mix", 127},
                  {"rev_size", 127},
                  {"rev_time", 127},
                  {"vcf_freq", 127},
                  {"env_a", 0},
                  {"env_r", 127}},
                 singleNotes,
                 {}});
    // At 1.8 s the render reaches every automation step, the last one at 1.75 s.
    s.push_back({"automation 48k b64",
                 48000,
                 64,
                 2,
                 1.8,
                 {{"key_on", 0}, {"del_mix", 60}},
                 singleNotes,
                 automation()});
    // Only the steps before 1.0 s take effect, steps 0 to 19 (300 changes). Step 20 falls on
    // sample 44100, which no block's end passes.
    s.push_back(
        {"automation 44k b1", 44100, 1, 2, 1.0, {{"key_on", 0}, {"del_mix", 60}}, singleNotes, automation()});
    return s;
}
