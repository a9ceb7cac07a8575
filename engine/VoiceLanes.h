#pragma once

// Elementwise exp2, tan and tanh over eight doubles at once. Where the processor has
// wide vector units the C library's vector routines run, which keep the accuracy of
// its scalar ones; elsewhere the scalar routines run lane by lane.
inline constexpr int voiceLanes = 8;

void exp2Lanes(double (&x)[voiceLanes]);
void tanLanes(double (&x)[voiceLanes]);
void tanhLanes(double (&x)[voiceLanes]);
