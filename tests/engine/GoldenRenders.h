#pragma once

#include "engine/VoiceLanes.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// A fixed performance rendered from a fresh processor: its settings, the notes played
// and the parameter changes made while it plays (each taken at the first block that
// reaches its time).
struct GoldenSetting
{
    const char* id;
    float value;
};

struct GoldenNote
{
    double at; // s
    int note;
    double length; // s
};

struct GoldenChange
{
    double at; // s
    const char* id;
    float value;
};

struct GoldenScenario
{
    std::string name;
    double rate;
    int block;
    int channels;
    double seconds;
    std::vector<GoldenSetting> settings;
    std::vector<GoldenNote> notes;
    std::vector<GoldenChange> changes;
};

inline void PrintTo(const GoldenScenario& scenario, std::ostream* os)
{
    *os << scenario.name;
}

// The seed of the processor's random generator for every render.
inline constexpr int64_t goldenSeed = 0x54414c56;

std::vector<GoldenScenario> goldenScenarios();

// What a scenario's render must give. The output hash covers every sample; the outputs of
// these scenarios agree across the sets of vector maths routines, so there is one for all.
// That holds for them, not for every render: the filter's rounding to single precision hides
// most differences, but a longer resonant render can differ in the last bit of a rare sample
// (six voices held for 60 s, resonance and sustain at 127, chorus on, differ so between the
// plain and the AVX2 routines). The state hash covers the double-precision state of the
// voices and the bus after every block, which differs in the last bits from one set of
// routines to another, so there is one per set.
struct GoldenReference
{
    const char* name;
    const char* output;
    const char* stateScalar;
    const char* stateAvx2;
    const char* stateAvx512;

    std::string stateFor(LanesKind kind) const
    {
        return kind == LanesKind::avx512 ? stateAvx512 : kind == LanesKind::avx2 ? stateAvx2 : stateScalar;
    }
};

const GoldenReference* goldenReferenceFor(const std::string& name);

// A hash of the maths routines' results (the lanes and the C library's scalar functions)
// on the machine that made the state hashes, per set of routines. Where a machine's C
// library computes otherwise (another processor picks other code inside it), or a build
// does (clang, as in the sanitizer builds, computes pow(2, x) as exp2(x)), the state hashes
// cannot match: only the output is compared, and the state shows as skipped.
std::string goldenMathsFingerprint(LanesKind kind);
