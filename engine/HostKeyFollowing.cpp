#include "engine/TK88Processor.h"

void TK88Processor::followHostKey(int) {}

// Key following counts the pitch class of every note pressed (filled in with the key detection).
void TK88Processor::countPitchClass(int32_t) {}
