/*
 * Copies the raw value of each voice parameter into a VoiceControls, one field per parameter of
 * the same name, with no scaling. The result is the input that computeVoiceBlockParams and
 * prepareVoicesForBlock read at the start of a block.
 */
#include "engine/TK88Processor.h"
#include "engine/VoiceBlockParams.h"

VoiceControls TK88Processor::readVoiceControls() const
{
    // Every default of the struct is overwritten below, so the defaults matter only where
    // VoiceControls is built elsewhere.
    VoiceControls c;
    c.lfoRate = paramRaw(sound.lfoRate);
    c.lfoDelay = paramRaw(sound.lfoDelay);
    c.dcoLfo = paramRaw(sound.dcoLfo);
    c.dcoPwm = paramRaw(sound.dcoPwm);
    c.pwmSrc = paramRaw(sound.pwmSrc);
    c.wavePulse = paramRaw(sound.wavePulse);
    c.waveSaw = paramRaw(sound.waveSaw);
    c.dcoSub = paramRaw(sound.dcoSub);
    c.dcoNoise = paramRaw(sound.dcoNoise);
    c.vcfFreq = paramRaw(sound.vcfFreq);
    c.vcfRes = paramRaw(sound.vcfRes);
    c.vcfEnv = paramRaw(sound.vcfEnv);
    c.vcfPol = paramRaw(sound.vcfPol);
    c.vcfLfo = paramRaw(sound.vcfLfo);
    c.vcfKybd = paramRaw(sound.vcfKybd);
    c.vcaMode = paramRaw(sound.vcaMode);
    c.envA = paramRaw(sound.envA);
    c.envD = paramRaw(sound.envD);
    c.envS = paramRaw(sound.envS);
    c.envR = paramRaw(sound.envR);
    c.sync = paramRaw(sound.sync);
    return c;
}
