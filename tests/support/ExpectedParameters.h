/*
 * A constant table with one row per parameter, giving its id, its name and its default; the row
 * order is itself part of what is expected.
 */
#pragma once

// The instrument's parameters as the host must see them, in host order.
struct ExpectedParameter
{
    // Key used in saved state and by lookups, e.g. PARAM id="vcf_freq".
    const char* id;
    // Display name, which need not follow the id's spelling, e.g. "Smooth (fixed register)" for
    // smooth.
    const char* name;
    // In the parameter's own units, not a 0..1 fraction: 90 for vcf_freq, 100 for master.
    float defaultValue; // plain value
};

// Declared inline so that every test file may include it without duplicate definitions; the table
// holds 49 rows, from lfo_rate first to master last.
inline const ExpectedParameter expectedLayout[] = {
    {"lfo_rate", "LFO Rate", 40},
    {"lfo_delay", "LFO Delay", 0},
    {"range", "DCO Range", 1},
    {"dco_lfo", "DCO LFO", 0},
    {"dco_pwm", "PWM", 40},
    {"pwm_src", "PWM Source", 1},
    {"wave_pulse", "Pulse", 0},
    {"wave_saw", "Saw", 1},
    {"dco_sub", "Sub Level", 0},
    {"dco_noise", "Noise Level", 0},
    {"hpf", "HPF", 1},
    {"vcf_freq", "VCF Freq", 90},
    {"vcf_res", "VCF Res", 20},
    {"vcf_env", "VCF Env", 40},
    {"vcf_pol", "VCF Env Polarity", 0},
    {"vcf_lfo", "VCF LFO", 0},
    {"vcf_kybd", "VCF Kybd", 64},
    {"vca_mode", "VCA Mode", 0},
    {"vca_level", "VCA Level", 100},
    {"env_a", "Attack", 10},
    {"env_d", "Decay", 60},
    {"env_s", "Sustain", 90},
    {"env_r", "Release", 40},
    {"porta", "Portamento", 0},
    {"chorus", "Chorus", 1},
    {"key_root", "Root", 2},
    {"key_scale", "Scale", 1},
    {"key_on", "Key Mode", 1},
    {"key_host", "Follow Host Key", 0},
    {"arp", "Arpeggiator", 0},
    {"transpose", "Transpose", 0},
    {"spread", "Spread", 2},
    {"invert", "Invert", 1},
    {"strum", "Strum", 3},
    {"smooth", "Smooth (fixed register)", 0},
    {"mono", "Mono (lead voicing)", 0},
    {"sync", "Strum Sync", 1},
    {"mod_oct", "Modifier Octave", 1},
    {"ext_mode", "Extension Add", 0},
    {"plate_hold", "Hold (modifier latch)", 0},
    {"plate_mode", "Strumplate Mode", 0},
    {"satch", "Satch", 0},
    {"del_time", "Delay Time", 50},
    {"del_fb", "Delay Feedback", 40},
    {"del_mix", "Delay Mix", 0},
    {"rev_time", "Reverb Time", 50},
    {"rev_size", "Reverb Size", 60},
    {"rev_mix", "Reverb Mix", 0},
    {"master", "Master", 100},
};
