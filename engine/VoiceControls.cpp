#include "engine/TK88Processor.h"
#include "engine/VoiceBlockParams.h"

VoiceControls TK88Processor::readVoiceControls() const
{
    VoiceControls c;
    c.lfoRate = paramRaw("lfo_rate");
    c.lfoDelay = paramRaw("lfo_delay");
    c.dcoLfo = paramRaw("dco_lfo");
    c.dcoPwm = paramRaw("dco_pwm");
    c.pwmSrc = paramRaw("pwm_src");
    c.wavePulse = paramRaw("wave_pulse");
    c.waveSaw = paramRaw("wave_saw");
    c.dcoSub = paramRaw("dco_sub");
    c.dcoNoise = paramRaw("dco_noise");
    c.vcfFreq = paramRaw("vcf_freq");
    c.vcfRes = paramRaw("vcf_res");
    c.vcfEnv = paramRaw("vcf_env");
    c.vcfPol = paramRaw("vcf_pol");
    c.vcfLfo = paramRaw("vcf_lfo");
    c.vcfKybd = paramRaw("vcf_kybd");
    c.vcaMode = paramRaw("vca_mode");
    c.envA = paramRaw("env_a");
    c.envD = paramRaw("env_d");
    c.envS = paramRaw("env_s");
    c.envR = paramRaw("env_r");
    c.sync = paramRaw("sync");
    return c;
}
