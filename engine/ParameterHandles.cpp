#include "engine/ParameterHandles.h"

namespace
{
const std::atomic<float>* find(juce::AudioProcessorValueTreeState& state,
                               const PlayedPerformanceSettings& played, const char* id)
{
    const auto* value = played.find(id);
    if (value == nullptr)
        value = state.getRawParameterValue(id);
    jassert(value != nullptr);
    return value;
}
} // namespace

SoundParameterValues::SoundParameterValues(juce::AudioProcessorValueTreeState& state,
                                           const PlayedPerformanceSettings& played)
{
    lfoRate = find(state, played, "lfo_rate");
    lfoDelay = find(state, played, "lfo_delay");
    dcoLfo = find(state, played, "dco_lfo");
    dcoPwm = find(state, played, "dco_pwm");
    pwmSrc = find(state, played, "pwm_src");
    wavePulse = find(state, played, "wave_pulse");
    waveSaw = find(state, played, "wave_saw");
    dcoSub = find(state, played, "dco_sub");
    dcoNoise = find(state, played, "dco_noise");
    vcfFreq = find(state, played, "vcf_freq");
    vcfRes = find(state, played, "vcf_res");
    vcfEnv = find(state, played, "vcf_env");
    vcfPol = find(state, played, "vcf_pol");
    vcfLfo = find(state, played, "vcf_lfo");
    vcfKybd = find(state, played, "vcf_kybd");
    vcaMode = find(state, played, "vca_mode");
    envA = find(state, played, "env_a");
    envD = find(state, played, "env_d");
    envS = find(state, played, "env_s");
    envR = find(state, played, "env_r");
    sync = find(state, played, "sync");
    hpf = find(state, played, "hpf");
    chorus = find(state, played, "chorus");
    vcaLevel = find(state, played, "vca_level");
    master = find(state, played, "master");
    satch = find(state, played, "satch");
    delTime = find(state, played, "del_time");
    delFb = find(state, played, "del_fb");
    delMix = find(state, played, "del_mix");
    revTime = find(state, played, "rev_time");
    revSize = find(state, played, "rev_size");
    revMix = find(state, played, "rev_mix");
}

PlayingParameterValues::PlayingParameterValues(juce::AudioProcessorValueTreeState& state,
                                               const PlayedPerformanceSettings& played)
{
    keyRoot = find(state, played, "key_root");
    keyScale = find(state, played, "key_scale");
    keyOn = find(state, played, "key_on");
    keyHost = find(state, played, "key_host");
    arp = find(state, played, "arp");
    transpose = find(state, played, "transpose");
    spread = find(state, played, "spread");
    invert = find(state, played, "invert");
    strum = find(state, played, "strum");
    smooth = find(state, played, "smooth");
    modOct = find(state, played, "mod_oct");
    extMode = find(state, played, "ext_mode");
    plateHold = find(state, played, "plate_hold");
    plateMode = find(state, played, "plate_mode");
    mono = find(state, played, "mono");
    range = find(state, played, "range");
    porta = find(state, played, "porta");
}
