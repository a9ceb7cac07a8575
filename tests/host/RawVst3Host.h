#pragma once

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A VST3 host of our own over the plug-in's interfaces alone, for tests that must choose exactly
// how a value reaches the built instrument: through the process call's parameter queue, or
// through the controller. It loads the bundle's library (once per process), creates the component
// and its controller, connects them directly, and processes stereo blocks with an event bus in
// and out. Calls pass straight through to the plug-in, so a test may call the controller from
// another thread while blocks are processed, as a host's user interface does.
class RawVst3Host
{
public:
    using ParamID = Steinberg::Vst::ParamID;

    // One point of a block's parameter queue.
    struct ParameterChange
    {
        ParamID id;
        double value; // normalised, as a host sends it: any double, NaN included
        int32_t offset = 0;
    };

    // A note on or off, into a block or out of one.
    struct Note
    {
        int32_t offset;
        int16_t pitch;
        bool on;
        float velocity = 0.8f;
        int16_t channel = 0;
    };

    struct Parameter
    {
        ParamID id;
        std::string title;
        int32_t stepCount;
        double defaultValue;
        int32_t flags;
    };

    // Creates an instance of the bundle at this path; loaded() says whether it came up.
    explicit RawVst3Host(const std::string& bundlePath);
    ~RawVst3Host();
    RawVst3Host(const RawVst3Host&) = delete;
    RawVst3Host& operator=(const RawVst3Host&) = delete;

    bool loaded() const { return controllerObject != nullptr; }
    const std::string& error() const { return failure; }

    // Sets up processing (32-bit, stereo out), activates the buses and the component and starts
    // processing; stopProcessing undoes it.
    bool startProcessing(double sampleRate = 48000.0, int32_t maxBlockSize = 512);
    void stopProcessing();

    // With the transport playing the wrapper leaves the controller's changes to the process call;
    // stopped (the default) they reach the instrument at once.
    void setTransportPlaying(bool playing) { transportPlaying = playing; }

    // One block of numSamples (up to the maximum block size), with these queue points and notes.
    Steinberg::tresult process(int32_t numSamples, const std::vector<ParameterChange>& changes = {},
                               const std::vector<Note>& notes = {});
    // The last block's samples of channel 0 or 1, and the notes it sent out.
    const float* output(int channel) const { return channels[(size_t)channel].data(); }
    int32_t lastBlockSize() const { return blockSize; }
    const std::vector<Note>& notesOut() const { return sentNotes; }

    // The controller's parameters, as it lists them, and one by its title or by a flag
    // (Steinberg::Vst::ParameterInfo::kIsBypass, kIsProgramChange).
    const std::vector<Parameter>& parameters() const { return parameterList; }
    std::optional<ParamID> parameterId(const std::string& title) const;
    std::optional<ParamID> parameterWithFlag(int32_t flag) const;

    Steinberg::tresult setParamNormalized(ParamID id, double value);
    double getParamNormalized(ParamID id);

    // The names of the program list the program parameter selects, and the program it shows.
    std::vector<std::string> programNames();
    std::optional<int> currentProgram();

    // The component's state as a host saves it, and a state given back to the component and then
    // to the controller, as a host restores one.
    std::vector<char> componentState();
    bool setComponentState(const std::vector<char>& bytes);

    // The edits the plug-in reported to its host since the last call, in order.
    std::vector<ParameterChange> takeEditsReported();

    Steinberg::Vst::IComponent* component() const { return componentObject; }
    Steinberg::Vst::IAudioProcessor* processor() const { return processorObject; }
    Steinberg::Vst::IEditController* controller() const { return controllerObject; }

private:
    struct HostObjects;
    std::unique_ptr<HostObjects> host;
    Steinberg::Vst::IComponent* componentObject = nullptr;
    Steinberg::Vst::IAudioProcessor* processorObject = nullptr;
    Steinberg::Vst::IEditController* controllerObject = nullptr;
    std::vector<Parameter> parameterList;
    std::vector<std::vector<float>> channels;
    std::vector<Note> sentNotes;
    double rate = 48000.0;
    int32_t maxBlock = 0;
    int32_t blockSize = 0;
    int64_t projectTime = 0;
    bool transportPlaying = false;
    bool processing = false;
    std::string failure;

    void create(const std::string& bundlePath);
    void readParameters();
};
