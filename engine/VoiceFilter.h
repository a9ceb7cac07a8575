#pragma once

#include "engine/VoiceBlockParams.h"
#include "engine/VoiceLanes.h"

// One sample of the cutoff and the four-pole ladder for up to eight voices side by side,
// one voice per lane; unused lanes hold harmless values.
struct FilterLanes
{
    using Row = double[voiceLanes];

    Row note;
    Row centsAndDrift; // the voice's own cutoff offset plus its drift, in cents
    Row lfo;
    Row env;
    Row in;
    Row rate;
    Row stage[4];
    Row g;   // out: tan(pi fc / fs)
    Row out; // out: the filter output, rounded to single precision

    // Fills lanes `from` onwards with a silent voice at rest.
    void clearLanes(int from);
};

void runFilterLanes(FilterLanes& lanes, const VoiceBlockParams& params);
