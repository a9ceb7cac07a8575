/*
 * Turns a DocumentVerdict into its enumerator's spelling, one case per verdict; the returned
 * pointers are string literals, so a caller may keep them for the whole run.
 */
#pragma once

#include "presets/DocumentReader.h"

// The reader's verdicts by name, for the tests' messages and the bench's tables.
inline const char* verdictName(DocumentVerdict verdict)
{
    // With no default label, a compiler that warns on unhandled enumerators flags a verdict added
    // to the enum without a name here.
    switch (verdict)
    {
    case DocumentVerdict::read:
        return "read";
    case DocumentVerdict::tooLong:
        return "tooLong";
    case DocumentVerdict::notWellFormed:
        return "notWellFormed";
    case DocumentVerdict::documentType:
        return "documentType";
    case DocumentVerdict::tooDeep:
        return "tooDeep";
    case DocumentVerdict::tooManyElements:
        return "tooManyElements";
    case DocumentVerdict::tooManyAttributes:
        return "tooManyAttributes";
    case DocumentVerdict::tooManyNames:
        return "tooManyNames";
    case DocumentVerdict::blockTooLarge:
        return "blockTooLarge";
    case DocumentVerdict::writtenTooLarge:
        return "writtenTooLarge";
    }
    // Any value no case names, such as an integer cast to the enum, reads as "?".
    return "?";
}
