#include "engine/ParameterHandles.h"

namespace
{
const std::atomic<float>* find(juce::AudioProcessorValueTreeState& state, const char* id)
{
    const auto* value = state.getRawParameterValue(id);
    jassert(value != nullptr);
    return value;
}
} // namespace

SoundParameterValues::SoundParameterValues(juce::AudioProcessorValueTreeState& state)
{
    lfoRate = find(state, "lfo_rate");
    lfoDelay = find(state, "lfo_delay");
    dcoLfo = find(state, "dco_lfo");
    dcoPwm = find(state, "dco_pwm");
    pwmSrc = find(state, "pwm_src");
    wavePulse = find(state, "wave_pulse");
    waveSaw = find(state, "wave_saw");
    dcoSub = find(state, "dco_sub");
    dcoNoise = find(state, "dco_noise");
    vcfFreq = find(state, "vcf_freq");
    vcfRes = find(state, "vcf_res");
    vcfEnv = find(state, "vcf_env");
    vcfPol = find(state, "vcf_pol");
    vcfLfo = find(state, "vcf_lfo");
    vcfKybd = find(state, "vcf_kybd");
    vcaMode = find(state, "vca_mode");
    envA = find(state, "env_a");
    envD = find(state, "env_d");
    envS = find(state, "env_s");
    envR = find(state, "env_r");
    sync = find(state, "sync");
    hpf = find(state, "hpf");
    chorus = find(state, "chorus");
    vcaLevel = find(state, "vca_level");
    master = find(state, "master");
    satch = find(state, "satch");
    delTime = find(state, "del_time");
    delFb = find(state, "del_fb");
    delMix = find(state, "del_mix");
    revTime = find(state, "rev_time");
    revSize = find(state, "rev_size");
    revMix = find(state, "rev_mix");
}

PlayingParameterValues::PlayingParameterValues(juce::AudioProcessorValueTreeState& state)
{
    keyRoot = find(state, "key_root");
    keyScale = find(state, "key_scale");
    keyOn = find(state, "key_on");
    keyHost = find(state, "key_host");
    arp = find(state, "arp");
    transpose = find(state, "transpose");
    spread = find(state, "spread");
    invert = find(state, "invert");
    strum = find(state, "strum");
    smooth = find(state, "smooth");
    modOct = find(state, "mod_oct");
    extMode = find(state, "ext_mode");
    plateHold = find(state, "plate_hold");
    plateMode = find(state, "plate_mode");
    mono = find(state, "mono");
    range = find(state, "range");
    porta = find(state, "porta");
}
