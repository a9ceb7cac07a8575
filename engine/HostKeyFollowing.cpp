#include "engine/TK88Processor.h"

void TK88Processor::followHostKey(int) {}
