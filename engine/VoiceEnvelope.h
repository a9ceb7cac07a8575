#pragma once

#include "engine/Voice.h"

// One sample of the voice's envelope (or, in gate mode, its gate follower); returns the
// amplitude of this sample, rounded to single precision.
float stepEnvelope(Voice& voice);
