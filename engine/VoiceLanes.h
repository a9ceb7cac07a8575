#pragma once

// Elementwise exp2, tan and tanh over rows of eight doubles. Where the processor has
// wide vector units the C library's vector routines run, which keep the accuracy of
// its scalar ones; elsewhere the scalar routines run lane by lane.
inline constexpr int voiceLanes = 8;

// The routine sets behind the lanes. Their results may differ in the last bit, so the
// renders of one machine are compared with those of the same set.
enum class LanesKind
{
    scalar,
    avx2,
    avx512
};
LanesKind activeLanesKind();
bool lanesKindAvailable(LanesKind kind);
// Switches to another routine set the processor has (for the tests); false when it lacks it.
bool useLanesKind(LanesKind kind);

// Over `rows` rows of eight lanes, in place.
void exp2Lanes(double* x, int rows = 1);
void tanLanes(double* x, int rows = 1);
void tanhLanes(double* x, int rows = 1);
