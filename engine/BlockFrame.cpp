#include "engine/TK88Processor.h"

#include "engine/MasterBus.h"
#include "engine/MidiOutput.h"
#include "engine/StableSort.h"
#include "engine/VoiceBlockParams.h"
#include "engine/VoiceRender.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int maxBlockEvents = 128;
} // namespace

void TK88Processor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const int n = buffer.getNumSamples();
    silencedForBypass = false;

    buffer.clear();
    // Added one by one: a block of no samples places them at -1, which a ranged merge would skip.
    for (const auto key : takeOnScreenKeys(n))
        midi.addEvent(key.data, key.numBytes, key.samplePosition);
    readTempo();

    BlockModes modes;
    modes.mono = paramRaw(playing.mono) > 0.5f;
    modes.keyOn = paramRaw(playing.keyOn) > 0.5f;
    modes.plateHold = paramRaw(playing.plateHold) > 0.5f;
    modes.arp = paramRaw(playing.arp) > 0.5f;
    arpActive = modes.arp && modes.keyOn && !modes.mono;

    // Note-offs that found the queue full go in first, before anything new.
    eventQueue.queueOwedNoteOffs(sampleClock);
    handlePlateHoldChange(modes.plateHold);
    handleArpActivityChange();
    handleModeChanges(modes, n);
    routeMidi(midi, modes, n);
    drainStrumPlateEvents();
    generateArpSteps(n);

    BlockEvent blockEvents[maxBlockEvents];
    const int numEvents = scheduleBlockEvents(blockEvents, n);

    const VoiceControls voiceControls = readVoiceControls();
    const VoiceBlockParams voiceParams = computeVoiceBlockParams(voiceControls, hostBpm);
    prepareVoicesForBlock(voices, voiceParams, voiceControls, sampleRate);
    setupHpf(hpfStage, (int32_t)paramRaw(sound.hpf), sampleRate);
    chorusState.mode = (int32_t)paramRaw(sound.chorus);
    const double vcaLevelGain = vcaLevelGainFor(paramRaw(sound.vcaLevel));
    const double masterGain = masterGainFor(paramRaw(sound.master));

    MidiOutList midiOut{sentNotes};
    addOwedNoteOffs(midiOut);
    int nextEvent = 0;
    float* left = buffer.getNumChannels() > 0 ? buffer.getWritePointer(0) : nullptr;
    float* right = buffer.getNumChannels() > 1 ? buffer.getWritePointer(1) : nullptr;
    const MasterSampleBus bus{voiceSumGain, hpfStage, chorusState, chorusTapFilters};
    Voice* const allVoices[6] = {&voices[0], &voices[1], &voices[2], &voices[3], &voices[4], &voices[5]};
    const NoiseFeed noise{&noiseState, noiseCoeff, voiceParams.noiseGain};
    for (int s = 0; s < n;)
    {
        while (nextEvent < numEvents && blockEvents[nextEvent].offset <= s)
            dispatchEvent(blockEvents[nextEvent++], midiOut);

        // The voices run side by side up to the next event.
        constexpr int runLength = 256;
        const int end =
            std::min({n, s + runLength, nextEvent < numEvents ? blockEvents[nextEvent].offset : n});
        VoiceSums sums[runLength];
        renderVoiceRun(allVoices, 6, voiceParams, noise, random, end - s, sums);
        processMasterRun(bus, vcaLevelGain, sums, end - s, left != nullptr ? left + s : nullptr,
                         right != nullptr ? right + s : nullptr);
        s = end;
    }

    writeMidiOutput(midiOut, midi);
    followHostKey(n);
    finishBlock(n);
    runBlockEffects(buffer, n, masterGain);
}

const juce::MidiBuffer& TK88Processor::takeOnScreenKeys(int numSamples)
{
    // The keyboard state hears only the on-screen keys, never the MIDI in: a controller's
    // release of a note on channel 1 would otherwise take the release of the same key held on
    // screen, which then sounds for ever, and letting go of the mouse would end the notes the
    // controller still holds on channel 1.
    onScreenKeys.clear();
    keyboardState.processNextMidiBuffer(onScreenKeys, 0, numSamples, true);
    return onScreenKeys;
}

void TK88Processor::readTempo()
{
    if (auto* host = getPlayHead())
        if (const auto position = host->getPosition())
        {
            // A tempo that is no finite number says no more than a position without one.
            const double bpm = position->getBpm().orFallback(120.0);
            hostBpm = std::isfinite(bpm) ? bpm : 120.0;
        }
}

int TK88Processor::scheduleBlockEvents(BlockEvent* blockEvents, int numSamples)
{
    // A block without samples has nowhere to play its events: they stay queued.
    if (numSamples <= 0 || eventQueue.empty())
        return 0;

    eventQueue.sortByTime();

    const int64_t blockEnd = sampleClock + numSamples;
    int taken = 0;
    while (taken < (int)eventQueue.size() && taken < maxBlockEvents &&
           eventQueue[(size_t)taken].time < blockEnd)
    {
        const auto& e = eventQueue[(size_t)taken];
        const auto offset = (int32_t)std::clamp<int64_t>(e.time - sampleClock, 0, numSamples - 1);
        blockEvents[taken] = BlockEvent{offset, e.note, e.isOn, e.key, e.velocity};
        ++taken;
    }
    eventQueue.dropFront((size_t)taken);

    stableSortBy(blockEvents, blockEvents + taken, [](const BlockEvent& e) { return e.offset; });
    return taken;
}

void TK88Processor::dispatchEvent(const BlockEvent& e, MidiOutList& midiOut)
{
    if (e.key == NoteSource::mono)
    {
        auto& voice = voices[0];
        if (e.isOn)
        {
            if (voice.gate)
                addMidiOutput(midiOut, e.offset, voice.note, 0, false);
            // A note struck again while held moves to the top instead of stacking twice: a
            // release takes every copy anyway, and the stack stays within one entry per note.
            monoNoteStack.erase(std::remove(monoNoteStack.begin(), monoNoteStack.end(), e.note),
                                monoNoteStack.end());
            monoNoteStack.push_back(e.note);
            startVoice(0, e.note);
            addMidiOutput(midiOut, e.offset, e.note, e.velocity, true);
            return;
        }

        monoNoteStack.erase(std::remove(monoNoteStack.begin(), monoNoteStack.end(), e.note),
                            monoNoteStack.end());
        if (monoNoteStack.empty())
        {
            if (voice.gate)
            {
                addMidiOutput(midiOut, e.offset, voice.note, 0, false);
                releaseVoice(0);
            }
        }
        else if (monoNoteStack.back() != voice.note)
        {
            // The previous held note takes over again.
            const int32_t previous = monoNoteStack.back();
            addMidiOutput(midiOut, e.offset, voice.note, 0, false);
            startVoice(0, previous);
            addMidiOutput(midiOut, e.offset, previous, e.velocity, true);
        }
        return;
    }

    int32_t& holds = noteHoldCounts[e.note & 127];
    if (e.isOn)
    {
        if (holds > 0)
            addMidiOutput(midiOut, e.offset, e.note, 0, false); // struck again
        ++holds;
        startVoice(allocateVoice(e.note), e.note);
        addMidiOutput(midiOut, e.offset, e.note, e.velocity, true);
        return;
    }

    if (holds <= 0)
        return;
    if (--holds == 0)
    {
        addMidiOutput(midiOut, e.offset, e.note, 0, false);
        for (int v = 0; v < 6; ++v)
            if (voices[v].gate && voices[v].note == e.note)
                releaseVoice(v);
    }
}

void TK88Processor::finishBlock(int numSamples)
{
    sampleClock += numSamples;
    for (int v = 0; v < 6; ++v)
        if (!voices[v].gate && isIdle(voices[v]) && voiceNotes[v].load() >= 0)
            voiceNotes[v].exchange(-1);
}
