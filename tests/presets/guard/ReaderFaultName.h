/*
 * Maps each ReaderFault to its enumerator's spelling, so a test's failure message shows the fault
 * followXmlReader found, not a bare number.
 */
#pragma once

#include "presets/guard/ParserGuard.h"

inline const char* faultName(ReaderFault fault)
{
    switch (fault)
    {
    case ReaderFault::none:
        return "none";
    case ReaderFault::endlessInstruction:
        return "endlessInstruction";
    case ReaderFault::endlessEntity:
        return "endlessEntity";
    case ReaderFault::readsPastEnd:
        return "readsPastEnd";
    case ReaderFault::tooDeep:
        return "tooDeep";
    case ReaderFault::tooMuchWork:
        return "tooMuchWork";
    case ReaderFault::tooLargeWhenWritten:
        return "tooLargeWhenWritten";
    }
    /* Reached by any value no case names, such as an integer cast to ReaderFault. */
    return "?";
}
