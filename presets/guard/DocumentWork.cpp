#include "presets/guard/DocumentWork.h"

#include <juce_core/juce_core.h>

// Picoseconds per unit, one row per stage in the order of WorkUnit: what the instrument and the
// framework (JUCE 7.0.5, a release build) spend on each on the development machine, one core.
// bench/DocumentWorkPricesBench.cpp times documents in which one or two units stand out, stage
// by stage, and fits the rows to them; each price here is the median of nine such runs (the
// machine's speed varies from run to run by up to a half). The escaped byte, which the fit
// cannot tell from the written byte, is set from a long value's writing alone; a block's byte
// from a block of four megabytes with its data, which the tree decodes and the writer encodes.
const int64_t workPrices[workStages][workUnits] = {
    // reading: textByte, searchedByte, copiedByte, append, reference, characterByte, nameStep,
    // newName, element, elementLevel, attribute, attributeLookup, textElement, entityStep,
    // rootChild, idChild, writtenByte, escapedByte, binaryByte
    {8322, 1558, 12, 40811, 56189, 3318, 40, 317249, 135885, 0, 180835, 0, 241483, 339, 0, 0, 0, 0, 0},
    // tree
    {0, 0, 0, 0, 0, 0, 0, 0, 170063, 31310, 39772, 0, 0, 0, 342246, 564685, 0, 0, 7500},
    // writing
    {0, 0, 0, 0, 0, 0, 0, 0, 310448, 22746, 241953, 2905, 0, 0, 0, 269956, 3659, 3000, 37000},
};

namespace
{
constexpr int64_t picosecondsPerMillisecond = 1000000000;
} // namespace

int64_t documentBudgetPicoseconds(int64_t textBytes)
{
    constexpr int64_t allowance = 50 * picosecondsPerMillisecond;
    constexpr int64_t perMegabyte = 200 * picosecondsPerMillisecond;
    return allowance + juce::jlimit<int64_t>(0, int64_t(1) << 40, textBytes) * (perMegabyte >> 20);
}

DocumentWork::DocumentWork(int64_t textBytes) : documentBudget(documentBudgetPicoseconds(textBytes)) {}
