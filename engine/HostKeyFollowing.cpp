/*
 * Estimates the played key from a decaying pitch-class histogram of incoming note-ons.
 * followHostKey decays the counts every block, then at most every half second scores the 24 major
 * and minor keys. It hands over a key only if that key clearly beats the current one.
 */
#include "engine/HostKeyFollowing.h"

#include "engine/ChordTables.h"
#include "engine/TK88Processor.h"

#include <cmath>

namespace
{
// The scale's notes, with extra weight on the root and the third, all in float.
float scoreKey(const float h[12], int root, const int32_t (&degrees)[7], int third)
{
    // The root and third are also among the degrees, so in total the root weighs 1.8 and the third
    // 1.3.
    float score = 0.3f * h[(root + third) % 12] + 0.8f * h[root];
    for (int d : degrees)
        score += h[(root + d) % 12];
    return score;
}
} // namespace

void countPitchClass(float histogram[12], const uint8_t* midiBytes, int numBytes)
{
    // Only the status nibble is tested, so any channel counts. A note-on with velocity 0 acts as a
    // note-off and is skipped.
    if (numBytes >= 3 && (midiBytes[0] & 0xf0) == 0x90 && midiBytes[2] > 0)
        histogram[(midiBytes[1] & 0x7f) % 12] += 1.0f;
}

void decayPitchClassHistogram(float histogram[12], int numSamples, double sampleRate)
{
    // For 512 samples at 48000 Hz, the factor is exp(-512 / 384000), about 0.99867.
    const auto factor = (float)std::exp(-numSamples / (8.0 * sampleRate));
    for (int i = 0; i < 12; ++i)
        histogram[i] *= factor;
}

bool keyDetectionDue(int64_t clock, int64_t lastDetectTime, double sampleRate)
{
    return lastDetectTime > clock || clock - lastDetectTime > (int64_t)(0.5 * sampleRate);
}

KeyEstimate estimateKey(const float histogram[12], int32_t currentRoot, int32_t currentScale)
{
    float best = -1.0f;
    float currentScore = 0.0f;
    KeyEstimate estimate{currentRoot, currentScale, false};

    // C major .. B major, then C minor .. B minor; a tie keeps the earlier key.
    for (int scale = 0; scale < 2; ++scale)
        for (int r = 0; r < 12; ++r)
        {
            const float score = scoreKey(histogram, r, scaleIntervals[scale], scale == 0 ? 4 : 3);
            if (r == currentRoot && scale == currentScale)
                currentScore = score;
            if (score > best)
            {
                best = score;
                estimate.root = r;
                estimate.scale = scale;
            }
        }

    if (estimate.root == currentRoot && estimate.scale == currentScale)
        return estimate;
    // For a current score of 10, another key needs more than 12.3. A current scale other than 0 or
    // 1 is never scored and leaves currentScore at 0, so any best above 0.8 wins.
    estimate.beatsCurrentKey = best > currentScore * 1.15f + 0.8f;
    return estimate;
}

void TK88Processor::followHostKey(int numSamples)
{
    decayPitchClassHistogram(pitchClassHistogram, numSamples, sampleRate);

    // The decay runs before this check, so the counts keep fading while host-key following is off.
    if (paramRaw(playing.keyHost) <= 0.5f)
        return;
    if (!keyDetectionDue(sampleClock, lastKeyDetectTime, sampleRate))
        return;
    lastKeyDetectTime = sampleClock;

    const auto estimate = estimateKey(pitchClassHistogram, (int32_t)paramRaw(playing.keyRoot),
                                      (int32_t)paramRaw(playing.keyScale));
    if (!estimate.beatsCurrentKey)
        return;

    // The message thread sets the key parameters; the audio thread only hands them over.
    pendingKeyRoot.exchange(estimate.root);
    pendingKeyScale.exchange(estimate.scale);
    triggerAsyncUpdate();
}
