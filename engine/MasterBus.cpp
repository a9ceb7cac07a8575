#include "engine/MasterBus.h"

void setupHpf(HpfStage& stage, int32_t mode, double sampleRate)
{
    stage.mode = mode;
    stage.hpCoeff = onePoleCoefficient(mode == 2 ? 250.0 : 670.0, sampleRate);
    stage.shelfCoeff = onePoleCoefficient(120.0, sampleRate);
}
