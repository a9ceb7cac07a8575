#include "engine/ParameterHandles.h"

SoundParameterValues::SoundParameterValues(juce::AudioProcessorValueTreeState& state)
{
    const auto find = [&state](const char* id)
    {
        const auto* value = state.getRawParameterValue(id);
        jassert(value != nullptr);
        return value;
    };
    lfoRate = find("lfo_rate");
    lfoDelay = find("lfo_delay");
    dcoLfo = find("dco_lfo");
    dcoPwm = find("dco_pwm");
    pwmSrc = find("pwm_src");
    wavePulse = find("wave_pulse");
    waveSaw = find("wave_saw");
    dcoSub = find("dco_sub");
    dcoNoise = find("dco_noise");
    vcfFreq = find("vcf_freq");
    vcfRes = find("vcf_res");
    vcfEnv = find("vcf_env");
    vcfPol = find("vcf_pol");
    vcfLfo = find("vcf_lfo");
    vcfKybd = find("vcf_kybd");
    vcaMode = find("vca_mode");
    envA = find("env_a");
    envD = find("env_d");
    envS = find("env_s");
    envR = find("env_r");
    sync = find("sync");
    hpf = find("hpf");
    chorus = find("chorus");
    vcaLevel = find("vca_level");
    master = find("master");
    satch = find("satch");
    delTime = find("del_time");
    delFb = find("del_fb");
    delMix = find("del_mix");
    revTime = find("rev_time");
    revSize = find("rev_size");
    revMix = find("rev_mix");
}
