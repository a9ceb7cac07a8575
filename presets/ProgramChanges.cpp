#include "engine/TK88Processor.h"

int TK88Processor::getNumPrograms()
{
    return 128;
}

int TK88Processor::getCurrentProgram()
{
    return currentProgram.load();
}

void TK88Processor::setCurrentProgram(int) {}

const juce::String TK88Processor::getProgramName(int)
{
    return "-";
}

void TK88Processor::changeProgramName(int, const juce::String&) {}

void TK88Processor::handleAsyncUpdate() {}

void TK88Processor::installFactoryPresets() {}
