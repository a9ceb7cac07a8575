/*
 * Defines both state hooks as no-ops: nothing saved, input ignored.
 */
#include "engine/TK88Processor.h"

void TK88Processor::getStateInformation(juce::MemoryBlock&) {}

void TK88Processor::setStateInformation(const void*, int) {}
