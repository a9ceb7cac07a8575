#pragma once

// The voice filter's fixed numbers: the four-pole ladder, the drive into it and the range
// of its cutoff, read by the voice render and by the voices' stored filter settings.
namespace ladder
{
// The feedback saturates as tanh(feedbackScale * x) / feedbackScale: as it is for small
// signals, never beyond 1 / feedbackScale.
inline constexpr double feedbackScale = 0.9;
// The output is raised by 1 + gainCompensation * k, giving back part of the level that
// the feedback k takes from the passband (1 / (1 + k) at DC).
inline constexpr double gainCompensation = 0.55;
// The input saturates as tanh(drive * x) / drive.
inline constexpr double drive = 1.15;
// The cutoff is cutoffBaseHz * 2^octaves, the octaves capped at cutoffMaxOctaves; the base
// is the single-precision 5.98 the cutoff has always been worked out from.
inline constexpr double cutoffBaseHz = (double)5.98f;
inline constexpr double cutoffMaxOctaves = 13.0;
// Whatever the octaves, the cutoff stays between these (a non-finite one goes to the floor).
inline constexpr double cutoffFloorHz = 5.0;
inline constexpr double cutoffCeilingOfRate = 0.47;
} // namespace ladder
