#pragma once

#include <cstdint>

// A breakpoint curve over the 0..127 control range. Values at and beyond the first and
// last breakpoints are the end values; some curves are also off (0) below 1.
struct BreakpointCurve
{
    const int32_t* breakpoints;
    const float* values;
    int32_t count;
    bool geometric;
    bool zeroBelowOne;
};

// The curve's value at v: geometric or linear between breakpoints, in single precision.
float lookupCurve(float v, const BreakpointCurve& curve);

// The curves that give the controls their feel.
extern const BreakpointCurve attackMsCurve;      // "env_a" -> ms
extern const BreakpointCurve decayMsCurve;       // "env_d", "env_r" -> ms
extern const BreakpointCurve envOffsetCurve;     // "env_d", "env_r" -> curve offset
extern const BreakpointCurve lfoRateCurve;       // "lfo_rate" -> Hz
extern const BreakpointCurve lfoDelayCurve;      // "lfo_delay" -> s
extern const BreakpointCurve lfoFadeCurve;       // "lfo_delay" -> fade-in s
extern const BreakpointCurve dcoLfoCentsCurve;   // "dco_lfo" -> cents
extern const BreakpointCurve resonancePeakCurve; // "vcf_res" -> peak dB

// Note lengths in beats for the synchronised LFO and delay, 1/32 up to 1/1.
inline constexpr double delaySync[11] = {0.125,     1.0 / 6.0, 0.25, 1.0 / 3.0, 0.375, 0.5,
                                         2.0 / 3.0, 0.75,      1.0,  2.0,       4.0};

// LFO rate from the tempo when "sync" is on: a higher "lfo_rate" picks a shorter note.
double lfoSyncRateHz(float lfoRate, double hostBpm);

// The filter feedback amount that gives the resonance peak wanted for a "vcf_res" value.
double calibrateResonance(float resonance);

// The same, taken from a table filled once per program for the 128 whole values; any
// other value is calibrated directly.
double resonanceFeedback(float resonance);

// Fills the table ahead of the audio thread.
void prepareResonanceTable();
