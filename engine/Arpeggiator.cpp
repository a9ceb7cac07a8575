#include "engine/TK88Processor.h"

void TK88Processor::handleArpActivityChange() {}

void TK88Processor::generateArpSteps(int) {}
