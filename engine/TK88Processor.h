#pragma once

#include "engine/Chord.h"
#include "engine/MasterBusTypes.h"
#include "engine/MasterEffects.h"
#include "engine/MidiOutput.h"
#include "engine/NoteEvent.h"
#include "engine/NoteEventQueue.h"
#include "engine/ParameterChangeLog.h"
#include "engine/ParameterHandles.h"
#include "engine/PerformanceTypes.h"
#include "engine/PlayedPerformanceSettings.h"
#include "engine/Voice.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

struct BlockModes;
struct VoiceControls;

// The instrument's one audio processor. It owns everything the audio thread touches;
// its members are public so that the editor and the tests read them directly, and are
// grouped by the threads that may touch them.
class TK88Processor : public juce::AudioProcessor, public juce::AsyncUpdater
{
public:
    TK88Processor();
    ~TK88Processor() override;

    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;
    void handleAsyncUpdate() override;

    // Parameter reads by id, for every thread but the audio thread's blocks: the plain value as the
    // instrument reads it (a host's value that is no finite number leaves the last finite one), and
    // that value over 127.
    float paramRaw(juce::StringRef id) const;
    float paramNorm(juce::StringRef id) const;

    // Voice allocation and the voices' note on and off.
    int32_t allocateVoice(int32_t note);
    void startVoice(int32_t voiceIndex, int32_t note);
    void releaseVoice(int32_t voiceIndex);

    // Chord building from the current settings.
    ChordSettings& readChordSettings(ChordSettings& settings) const;
    uint32_t latchMask(int32_t note) const;

    // The performance layer's chord and note operations.
    void triggerChord(int32_t key, int64_t startTime, int32_t velocity);
    void releaseChord(int32_t key);
    void queueNoteOff(int32_t note, int32_t key);
    bool queueNoteOn(int32_t note, int64_t time, int32_t key, int32_t velocity);
    // A note-off at its own time, queued only while it awaits: while a note sounds or waits to
    // sound that a note-off of this note from this source would end.
    void queueNoteOffAt(int32_t note, int64_t time, int32_t key);
    bool awaitsNoteOff(int32_t note, int32_t key) const;

    // State and preset documents.
    std::unique_ptr<juce::XmlElement> createStateXml();
    void applyStateXml(const juce::XmlElement& document);
    void applyPresetKeepingPerformance(const juce::XmlElement& document);

    // Unpacks the factory banks into the preset folder when its marker is missing.
    void installFactoryPresets();

    //==============================================================================
    // Every thread's, through the framework's own guards: the parameters' plain values are
    // atomics and their tree has a lock of its own; so has the on-screen keys' state, which the
    // editor's clicks hold for a moment and the audio thread takes once a block.
    juce::AudioProcessorValueTreeState parameters;
    juce::MidiKeyboardState keyboardState;

    // Atomics shared by the audio thread, the editor and the host's threads.
    std::atomic<int32_t> uiScalePercent{100}; // set by the editor and by applied states, on any thread
    std::atomic<uint32_t> latchMasks[12]{};
    std::atomic<int32_t> lastRootPitchClass{2};
    std::atomic<int32_t> voiceNotes[6]{{-1}, {-1}, {-1}, {-1}, {-1}, {-1}};
    std::atomic<int32_t> uiRevision{0};
    std::atomic<uint32_t> modifierMask{0};
    std::atomic<int32_t> pendingKeyRoot{-1}; // found by the audio thread, set on the message thread
    std::atomic<int32_t> pendingKeyScale{-1};
    std::atomic<int32_t> pendingProgram{-1}; // asked for on any thread, loaded on the message thread
    std::atomic<int32_t> currentProgram{0};
    // The plate touches, from the editor to the audio thread: the one single-producer ring.
    UiEventRing uiEventQueue;

    // The chord snapshot: the audio thread writes it under chordLock, the editor copies it under it.
    juce::SpinLock chordLock;
    Chord currentChord;
    int32_t strumplateNotes[12] = {48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, 67};

    // The message thread's: a loaded program's name, and the count that tells the editor of it.
    std::atomic<int32_t> programRevision{0};
    juce::String currentProgramName;

    // The audio thread's own from here on, and prepareToPlay's, which sets them up and resets
    // them while no block runs.
    // The notes and chords in play, the arpeggiator, the modes the last block saw:
    NoteEventQueue eventQueue;
    int64_t sampleClock = 0;
    std::vector<HeldChord> heldChords;
    int32_t plateNote = -1;
    bool lastKeyOn = true;
    bool lastPlateHold = false;
    bool lastArpActive = false;
    bool arpActive = false;
    std::vector<int32_t> arpNotes;
    int32_t arpIndex = 0;
    int32_t arpDirection = 1;
    int64_t arpNextStepTime = -1;
    int32_t lastPlateMode = -1;
    int32_t lastKeyRoot = -1;
    int32_t lastKeyScale = -1;
    float pitchClassHistogram[12] = {};
    int64_t lastKeyDetectTime = 0;
    std::vector<int32_t> monoNoteStack;
    bool lastMono = false;
    int32_t heldModifierNotes[12];
    int32_t noteHoldCounts[128] = {};
    SentNotes sentNotes;
    int32_t lastPlayedNote = 62;
    int32_t modifierChordKey = -1;
    bool modifierChordActive = false;
    int64_t modifierChordReleaseTime = -1;
    std::atomic<bool> chordDirty{false}; // an atomic, though no other thread touches it
    // The voices, the master effects and the tempo and rate they run at:
    Voice voices[6];
    int64_t noteOnCounter = 0;
    HpfStage hpfStage;
    ChorusState chorusState;
    OnePole chorusTapFilters[6];
    juce::dsp::DelayLine<float> delayLine{192000};
    EchoClearing delayClearing;
    juce::Reverb reverb;
    juce::Random random;
    double noiseState = 0.0;
    double noiseCoeff = 0.1;
    float satchSmoothed = 0.0f;
    float delayMixSmoothed = 0.0f;
    float delayFeedbackSmoothed = 0.0f;
    double sampleRate = 48000.0;
    double hostBpm = 120.0;
    double voiceSumGain = 1.0;

private:
    // The steps of one audio block, in the order processBlock runs them.
    void readTempo();
    const juce::MidiBuffer& takeOnScreenKeys(int numSamples);
    void handlePlateHoldChange(bool plateHold);
    void handleArpActivityChange();
    void handleModeChanges(const BlockModes& modes, int numSamples);
    void routeMidi(juce::MidiBuffer& midi, const BlockModes& modes, int numSamples);
    void drainStrumPlateEvents();
    void generateArpSteps(int numSamples);
    int scheduleBlockEvents(BlockEvent* blockEvents, int numSamples);
    void dispatchEvent(const BlockEvent& event, MidiOutList& midiOut);
    void followHostKey(int numSamples);
    void finishBlock(int numSamples);
    VoiceControls readVoiceControls() const;
    void runBlockEffects(juce::AudioBuffer<float>& buffer, int numSamples, double masterGain);
    // Empties the high-pass stage, the chorus, the delay and the reverb of what they hold.
    void silenceEffects();

    void resetPerformanceState();
    void dropEventQueue();

    // The audio thread's: the on-screen keys of one block, apart from the MIDI in (see
    // takeOnScreenKeys).
    juce::MidiBuffer onScreenKeys;
    static constexpr size_t onScreenKeysReserve = 4096; // bytes

    // The first bypassed block ends everything that sounds, so that playing resumes from silence.
    void silenceForBypass();
    bool silencedForBypass = false;

    // Performance-layer helpers of the MIDI routing and the chord publishing.
    void routeNote(int32_t note, bool press, int32_t velocity, int64_t time, int32_t zoneStart,
                   const BlockModes& modes);
    void revoiceHeldChords(const BlockModes& modes, bool chordMode);
    void queueVoicingChange(const ChordNotes& oldNotes, const ChordNotes& newNotes, int32_t key);
    void publishChord(const Chord& chord, const ChordSettings& settings);
    void publishStrumplate(const Chord& chord, const ChordSettings& settings, bool scaleMode);

    // Gathers the held chords' notes into arpNotes; true when the collection changed.
    bool collectArpNotes();

    // The audio thread's parameter reads, through values looked up once as the processor is built,
    // read only after. The instrument's values and the played performance settings are written by
    // the parameters' listeners, on whichever thread changes them.
    float paramRaw(const std::atomic<float>* value) const { return value->load(); }
    FiniteParameterValues finiteValues{parameters};
    PlayedPerformanceSettings playedPerformance{parameters};
    const SoundParameterValues sound{finiteValues, playedPerformance};
    const PlayingParameterValues playing{finiteValues, playedPerformance};

    // The host's state calls may come on any thread while the message thread loads a preset:
    // applying and saving a document take turns, so a saved state is always a whole one. The
    // audio thread never takes this lock.
    juce::CriticalSection stateLock;
    // The kept performance settings are right only through three facts. The framework calls a
    // parameter's listeners once its value is set (sendValueChangedMessageToListeners,
    // juce_AudioProcessor.cpp), (1) holding the parameter's listener lock across them all, so
    // one change reaches every listener before another change of it reaches any: the newest
    // change in this log is the last one the played settings took; (2) last registered first.
    // (3) This log is declared, so built and registered, after playedPerformance. So a change is
    // logged before it is played, and one the played settings take during a load is in the log
    // by the time the load gives the host's changes back; were it played first, the load could
    // miss it and leave the played value apart from the parameter's.
    // tests/engine/ParameterListenersTests.cpp fails if any of the three changes.
    ParameterChangeLog parameterChanges{*this};
    friend struct ProcessorListenerOrder; // that test's view of the two listeners

    // Applies a state or, given the performance values to keep, a preset document.
    void applyDocument(const juce::XmlElement& document, const float* keptPerformance);

    // Room reserved for the lists the audio thread appends to (the event queue keeps its own). The
    // held chords and the mono stack keep at most one entry per MIDI note; the arpeggiator walks
    // at most every note.
    static constexpr size_t heldChordsReserve = 128;
    static constexpr size_t monoStackReserve = 128;
    static constexpr size_t arpNotesReserve = 128;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TK88Processor)
};
