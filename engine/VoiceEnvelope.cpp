/*
 * Steps one voice's envelope by loading it into lane 0 of a two-lane set, running only that lane,
 * and storing it back.
 */
#include "engine/VoiceEnvelope.h"

#include "engine/EnvelopeLanes.h"

float stepEnvelope(Voice& v)
{
    using namespace lanevec;
    EnvelopeLanes<2> lanes{};
    lanes.load(0, v);
    Mask<2> act{};
    act.set(0, true);
    Voice* group[] = {&v};
    const double env = stepEnvelopes(lanes, act, group, 1)[0];
    lanes.store(0, v);
    return (float)env;
}
