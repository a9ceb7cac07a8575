#pragma once

#include "engine/VoiceLanes.h"

// Every vector kind, narrowest first, for the tests that try each the processor runs.
inline constexpr LanesKind allLanesKinds[] = {LanesKind::scalar, LanesKind::avx2, LanesKind::avx512};

inline const char* lanesKindName(LanesKind kind)
{
    return kind == LanesKind::avx512 ? "avx512" : kind == LanesKind::avx2 ? "avx2" : "scalar";
}

// Puts the processor's own kind back after a test has tried the others.
struct RestoreLanesKind
{
    LanesKind kind = activeLanesKind();
    ~RestoreLanesKind() { useLanesKind(kind); }
};
