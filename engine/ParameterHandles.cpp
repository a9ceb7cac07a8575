/*
 * Looks up each parameter id once and stores a pointer to its atomic plain value. A value from the
 * played performance settings is preferred over the finite parameter values' entry. Sound and
 * playing settings are split into two structs, and every field is filled in the constructor from a
 * literal id.
 */
#include "engine/ParameterHandles.h"

namespace
{
// The played settings win when they know the id; otherwise the finite values are asked.
const std::atomic<float>* find(const FiniteParameterValues& finite, const PlayedPerformanceSettings& played,
                               const char* id)
{
    const auto* value = played.find(id);
    return value != nullptr ? value : finite.find(id);
}
} // namespace

// Every id string here matches one created in createParameterList, so each handle names a real
// parameter.
SoundParameterValues::SoundParameterValues(const FiniteParameterValues& finite,
                                           const PlayedPerformanceSettings& played)
{
    // Filled in the same grouping as the fields of the header.
    lfoRate = find(finite, played, "lfo_rate");
    lfoDelay = find(finite, played, "lfo_delay");
    dcoLfo = find(finite, played, "dco_lfo");
    dcoPwm = find(finite, played, "dco_pwm");
    pwmSrc = find(finite, played, "pwm_src");
    wavePulse = find(finite, played, "wave_pulse");
    waveSaw = find(finite, played, "wave_saw");
    dcoSub = find(finite, played, "dco_sub");
    dcoNoise = find(finite, played, "dco_noise");
    vcfFreq = find(finite, played, "vcf_freq");
    vcfRes = find(finite, played, "vcf_res");
    vcfEnv = find(finite, played, "vcf_env");
    vcfPol = find(finite, played, "vcf_pol");
    vcfLfo = find(finite, played, "vcf_lfo");
    vcfKybd = find(finite, played, "vcf_kybd");
    vcaMode = find(finite, played, "vca_mode");
    envA = find(finite, played, "env_a");
    envD = find(finite, played, "env_d");
    envS = find(finite, played, "env_s");
    envR = find(finite, played, "env_r");
    sync = find(finite, played, "sync");
    hpf = find(finite, played, "hpf");
    chorus = find(finite, played, "chorus");
    vcaLevel = find(finite, played, "vca_level");
    master = find(finite, played, "master");
    satch = find(finite, played, "satch");
    delTime = find(finite, played, "del_time");
    delFb = find(finite, played, "del_fb");
    delMix = find(finite, played, "del_mix");
    revTime = find(finite, played, "rev_time");
    revSize = find(finite, played, "rev_size");
    revMix = find(finite, played, "rev_mix");
}

// Read per block or per note by the performance layer, for example modOct and extMode in
// routeMidi.
PlayingParameterValues::PlayingParameterValues(const FiniteParameterValues& finite,
                                               const PlayedPerformanceSettings& played)
{
    // Key, chord and strum settings come first, then the plate, mode, range and portamento
    // settings.
    keyRoot = find(finite, played, "key_root");
    keyScale = find(finite, played, "key_scale");
    keyOn = find(finite, played, "key_on");
    keyHost = find(finite, played, "key_host");
    arp = find(finite, played, "arp");
    transpose = find(finite, played, "transpose");
    spread = find(finite, played, "spread");
    invert = find(finite, played, "invert");
    strum = find(finite, played, "strum");
    smooth = find(finite, played, "smooth");
    modOct = find(finite, played, "mod_oct");
    extMode = find(finite, played, "ext_mode");
    plateHold = find(finite, played, "plate_hold");
    plateMode = find(finite, played, "plate_mode");
    mono = find(finite, played, "mono");
    range = find(finite, played, "range");
    porta = find(finite, played, "porta");
}
