#pragma once

#include "engine/VoiceBlockParams.h"
#include "engine/VoiceLanes.h"

// One sample of the cutoff and the four-pole ladder for up to eight voices side by side,
// one voice per lane; unused lanes hold harmless values.
struct FilterLanes
{
    using Row = double[voiceLanes];

    Row keyboardOctaves = {}; // (note - 60) * keyboardTrack / 12
    Row centsAndDrift = {};   // the voice's own cutoff offset plus its drift, in cents
    Row lfo = {};
    Row env = {};
    Row in = {};
    Row rate = {48000, 48000, 48000, 48000, 48000, 48000, 48000, 48000};
    Row stage[4] = {};
    Row g = {};   // out: tan(pi fc / fs)
    Row out = {}; // out: the filter output, rounded to single precision
};

void runFilterLanes(FilterLanes& lanes, const VoiceBlockParams& params);
