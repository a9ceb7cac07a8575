#include "engine/TK88Processor.h"

#include "engine/MasterBus.h"
#include "engine/Parameters.h"
#include "engine/VoiceCurves.h"

#include <cmath>

namespace
{
// The chorus buffer: the smallest power of two holding at least 20 ms.
int chorusBufferLength(double rate)
{
    const int wanted = (int)(rate * 0.02);
    int length = 1;
    while (length < wanted)
        length *= 2;
    return length;
}
} // namespace

TK88Processor::TK88Processor()
    : juce::AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      parameters(*this, nullptr, "PARAMS", createParameterLayout())
{
    for (int i = 0; i < 6; ++i)
        voices[i].voiceIndex = i;
    for (auto& n : heldModifierNotes)
        n = -1;

    monoNoteStack.reserve(monoStackReserve);
    heldChords.reserve(heldChordsReserve);
    arpNotes.reserve(arpNotesReserve);
    onScreenKeys.ensureSize(onScreenKeysReserve);

    // The resonance calibration is worked out here, never on the audio thread.
    prepareResonanceTable();

    installFactoryPresets();
}

TK88Processor::~TK88Processor() = default;

const juce::String TK88Processor::getName() const
{
    return "TALVIK-88";
}

void TK88Processor::prepareToPlay(double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    sampleRate = newSampleRate;

    delayLine.prepare({newSampleRate, (juce::uint32)juce::jmax(1, maximumExpectedSamplesPerBlock), 2});
    reverb.setSampleRate(newSampleRate);

    chorusState.sampleRate = newSampleRate;
    const int length = chorusBufferLength(newSampleRate);
    chorusState.buffer.assign((size_t)length, 0.0f);
    chorusState.buffer.shrink_to_fit();
    chorusState.mask = length - 1;
    chorusState.writeIndex = 0;

    for (auto& tap : chorusTapFilters)
        tap.coeff = onePoleCoefficient(6000.0, chorusState.sampleRate);

    setupHpf(hpfStage, 1, newSampleRate);

    noiseCoeff = onePoleCoefficient(3000.0, newSampleRate);

    // Every DSP state starts again as a new processor's: one left holding no number by an earlier
    // run would otherwise outlast any re-activation.
    silenceEffects();
    noiseState = 0.0;
    voiceSumGain = 1.0;
    satchSmoothed = delayMixSmoothed = delayFeedbackSmoothed = 0.0f;

    for (auto& v : voices)
    {
        clearFilter(v);
        v.gate = false;
        v.note = -1;
        v.envStage = 0;
        v.envLevel = 0.0;
    }

    // The voices stop without note-offs: the notes already out get theirs in the next block.
    oweNoteOffsOfSentNotes(sentNotes);
    dropEventQueue();
    heldChords.clear();
    sampleClock = 0;
    for (auto& n : heldModifierNotes)
        n = -1;
    for (auto& c : noteHoldCounts)
        c = 0;

    // A modifier key's release is no longer known, so it would hold its bit for ever; the chord
    // it started has gone with the held chords.
    modifierMask.store(0);
    modifierChordActive = false;
    uiRevision.fetch_add(1);
}

void TK88Processor::releaseResources() {}

double TK88Processor::getTailLengthSeconds() const
{
    return 2.0;
}

bool TK88Processor::acceptsMidi() const
{
    return true;
}

bool TK88Processor::producesMidi() const
{
    return true;
}

bool TK88Processor::hasEditor() const
{
    return true;
}

bool TK88Processor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    return out == juce::AudioChannelSet::stereo() || out == juce::AudioChannelSet::mono();
}

float TK88Processor::paramRaw(juce::StringRef id) const
{
    return finiteValues.plainValue(id);
}

float TK88Processor::paramNorm(juce::StringRef id) const
{
    return paramRaw(id) / 127.0f;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TK88Processor();
}
