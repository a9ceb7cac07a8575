/*
 * Loads a VST3 bundle's Linux library through its exported entry points, creates its audio-effect
 * component and that component's edit controller, connects the two, and drives them as a small
 * host would. Every host-side interface is a plain object held by HostObjects; each answers
 * queryInterface for its own interface and FUnknown and counts no references. The order is:
 * construct (create, then readParameters), startProcessing before any process call, and
 * stopProcessing, which the destructor also calls. Each process call fills the input change queues
 * and note events, runs the plug-in, advances project time while the transport plays, and collects
 * the notes the plug-in sent into sentNotes.
 */
#include "host/RawVst3Host.h"

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstevents.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>
#include <pluginterfaces/vst/ivstunits.h>
#include <pluginterfaces/vst/vstspeaker.h>

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

using namespace Steinberg;

namespace
{
// Compares all bytes of the interface ID; sizeof is taken of the array type TUID, not of the
// parameter, which has decayed to a pointer.
bool sameIid(const TUID a, const TUID b)
{
    return std::memcmp(a, b, sizeof(TUID)) == 0;
}

// Converts at most 128 UTF-16 units, the size of a String128, and stops at the first zero. For
// example, 0xD83D 0xDE00 combine to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is written as
// the four bytes F0 9F 98 80.
std::string utf8Of(const Vst::TChar* text)
{
    std::string out;
    for (size_t i = 0; i < 128 && text[i] != 0; ++i)
    {
        uint32_t c = (uint16_t)text[i];
        // The check i + 1 < 128 keeps the look at a low surrogate inside the 128 units.
        if (c >= 0xd800 && c < 0xdc00 && i + 1 < 128 && (uint16_t)text[i + 1] >= 0xdc00 &&
            (uint16_t)text[i + 1] < 0xe000)
            c = 0x10000 + ((c - 0xd800) << 10) + ((uint16_t)text[++i] - 0xdc00);
        if (c < 0x80)
            out += (char)c;
        else if (c < 0x800)
            out += {(char)(0xc0 | (c >> 6)), (char)(0x80 | (c & 0x3f))};
        else if (c < 0x10000)
            out += {(char)(0xe0 | (c >> 12)), (char)(0x80 | ((c >> 6) & 0x3f)), (char)(0x80 | (c & 0x3f))};
        else
            out += {(char)(0xf0 | (c >> 18)), (char)(0x80 | ((c >> 12) & 0x3f)),
                    (char)(0x80 | ((c >> 6) & 0x3f)), (char)(0x80 | (c & 0x3f))};
    }
    return out;
}

// The host's own objects live as long as the host, so they count no references.
#define RAW_HOST_UNCOUNTED                                                                                   \
    uint32 PLUGIN_API addRef() override                                                                      \
    {                                                                                                        \
        return 1;                                                                                            \
    }                                                                                                        \
    uint32 PLUGIN_API release() override                                                                     \
    {                                                                                                        \
        return 1;                                                                                            \
    }

// Hands out self only for the object's own IID or FUnknown, with no reference added because host
// objects count none; for any other IID it clears obj and returns kNoInterface.
template <typename Interface> tresult answer(Interface* self, const TUID asked, const TUID own, void** obj)
{
    if (sameIid(asked, own) || sameIid(asked, FUnknown_iid))
    {
        *obj = self;
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

// The plug-in library, loaded once for the process and kept: a JUCE plug-in's message thread and
// statics are not meant to come and go under a running host.
struct Module
{
    // The dlopen handle; it is kept for the process and closed nowhere in this code.
    void* library = nullptr;
    IPluginFactory* factory = nullptr;
    // Set whenever factory stays null, and copied into the host's failure.
    std::string failure;

    // Builds the library path from the resolved bundle path: "/x/Synth.vst3" becomes
    // "/x/Synth.vst3/Contents/x86_64-linux/Synth.so". When the name lacks ".vst3", rfind gives
    // npos and the whole name is used.
    explicit Module(const std::string& bundlePath)
    {
        // The library inside the bundle has the bundle's own name.
        char resolved[PATH_MAX];
        if (realpath(bundlePath.c_str(), resolved) == nullptr)
        {
            failure = "no bundle at " + bundlePath;
            return;
        }
        const std::string bundle(resolved);
        const auto name = bundle.substr(bundle.find_last_of('/') + 1);
        const auto path = bundle + "/Contents/x86_64-linux/" + name.substr(0, name.rfind(".vst3")) + ".so";
        library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
        {
            failure = std::string("dlopen: ") + dlerror();
            return;
        }
        using Entry = bool (*)(void*);
        // ModuleEntry is called with the library handle before the factory is asked for; a false
        // return stops loading.
        if (auto entry = (Entry)dlsym(library, "ModuleEntry"); entry == nullptr || !entry(library))
        {
            failure = "ModuleEntry failed";
            return;
        }
        using GetFactory = IPluginFactory* (*)();
        if (auto get = (GetFactory)dlsym(library, "GetPluginFactory"))
            factory = get();
        if (factory == nullptr)
            failure = "no GetPluginFactory";
    }

    // A function-local static, so the first call's bundle path decides the module. A later call
    // with another path still returns that first module.
    static Module& of(const std::string& bundlePath)
    {
        static Module module(bundlePath);
        return module;
    }
};

class HostApplication : public Vst::IHostApplication
{
public:
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        return answer(this, iid, Vst::IHostApplication_iid, obj);
    }
    RAW_HOST_UNCOUNTED
    tresult PLUGIN_API getName(Vst::String128 name) override
    {
        // sizeof includes the terminating zero, so the copy ends the String128; each ASCII byte is
        // widened to one TChar.
        const char text[] = "TALVIK-88 raw test host";
        for (size_t i = 0; i < sizeof(text); ++i)
            name[i] = (Vst::TChar)text[i];
        return kResultOk;
    }
    // Component and controller are connected directly, so no messages pass between them.
    tresult PLUGIN_API createInstance(TUID, TUID, void** obj) override
    {
        *obj = nullptr;
        return kResultFalse;
    }
};

// Records the controller's performEdit calls. The mutex lets edits be added on one thread while a
// test takes them on another.
class ComponentHandler : public Vst::IComponentHandler
{
public:
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        return answer(this, iid, Vst::IComponentHandler_iid, obj);
    }
    RAW_HOST_UNCOUNTED
    tresult PLUGIN_API beginEdit(Vst::ParamID) override { return kResultOk; }
    // Only the value is kept, with offset 0; beginEdit and endEdit are not recorded.
    tresult PLUGIN_API performEdit(Vst::ParamID id, Vst::ParamValue value) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        edits.push_back({id, value, 0});
        return kResultOk;
    }
    tresult PLUGIN_API endEdit(Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }

    std::vector<RawVst3Host::ParameterChange> take()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // std::exchange hands over the list and leaves it empty, so each edit is returned exactly
        // once.
        return std::exchange(edits, {});
    }

private:
    std::mutex mutex;
    std::vector<RawVst3Host::ParameterChange> edits;
};

class ParamValueQueue : public Vst::IParamValueQueue
{
public:
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        return answer(this, iid, Vst::IParamValueQueue_iid, obj);
    }
    RAW_HOST_UNCOUNTED
    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return (int32)points.size(); }
    // An index out of range gives kResultFalse and leaves offset and value unchanged.
    tresult PLUGIN_API getPoint(int32 index, int32& offset, Vst::ParamValue& value) override
    {
        if (index < 0 || index >= (int32)points.size())
            return kResultFalse;
        offset = points[(size_t)index].first;
        value = points[(size_t)index].second;
        return kResultTrue;
    }
    // Points are appended in call order, neither sorted nor merged; index is the new point's
    // position.
    tresult PLUGIN_API addPoint(int32 offset, Vst::ParamValue value, int32& index) override
    {
        index = (int32)points.size();
        points.emplace_back(offset, value);
        return kResultTrue;
    }

    Vst::ParamID id = 0;
    std::vector<std::pair<int32, Vst::ParamValue>> points;
};

// Only the first used queues count as this block's changes. Slots past used are kept with their
// storage so they can be reused.
class ParameterChanges : public Vst::IParameterChanges
{
public:
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        return answer(this, iid, Vst::IParameterChanges_iid, obj);
    }
    RAW_HOST_UNCOUNTED
    int32 PLUGIN_API getParameterCount() override { return used; }
    Vst::IParamValueQueue* PLUGIN_API getParameterData(int32 index) override
    {
        return index >= 0 && index < used ? &queues[(size_t)index] : nullptr;
    }
    // An id already present returns its queue, so repeated changes of one parameter share a queue.
    // Otherwise the slot at used is reused, or a new one is appended while capacity allows. With
    // reserve(256), a 257th distinct id gets nullptr instead of a reallocation that would move the
    // queues.
    Vst::IParamValueQueue* PLUGIN_API addParameterData(const Vst::ParamID& id, int32& index) override
    {
        for (index = 0; index < used; ++index)
            if (queues[(size_t)index].id == id)
                return &queues[(size_t)index];
        if ((size_t)used == queues.size())
        {
            if (queues.size() == queues.capacity())
                return nullptr;
            queues.emplace_back();
        }
        auto& queue = queues[(size_t)used++];
        queue.id = id;
        // A reused slot still holds the points of an earlier block.
        queue.points.clear();
        return &queue;
    }

    // Keeps the queues and their point storage; only the count is reset.
    void clear() { used = 0; }
    // The plug-in keeps a queue's address while it adds points to it, so the queues never move.
    void reserve(size_t count) { queues.reserve(count); }

private:
    std::vector<ParamValueQueue> queues; // kept across blocks, so that a block allocates nothing
    int32 used = 0;
};

class EventList : public Vst::IEventList
{
public:
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        return answer(this, iid, Vst::IEventList_iid, obj);
    }
    RAW_HOST_UNCOUNTED
    int32 PLUGIN_API getEventCount() override { return (int32)events.size(); }
    tresult PLUGIN_API getEvent(int32 index, Vst::Event& e) override
    {
        if (index < 0 || index >= (int32)events.size())
            return kResultFalse;
        e = events[(size_t)index];
        return kResultTrue;
    }
    tresult PLUGIN_API addEvent(Vst::Event& e) override
    {
        events.push_back(e);
        return kResultTrue;
    }

    // Public so that process can fill and clear the list directly.
    std::vector<Vst::Event> events;
};

// A growable byte stream over data. After a seek the position may lie past the end of data.
class MemoryStream : public IBStream
{
public:
    MemoryStream() = default;
    explicit MemoryStream(const std::vector<char>& bytes) : data(bytes) {}

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        return answer(this, iid, IBStream_iid, obj);
    }
    RAW_HOST_UNCOUNTED
    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        // Copies min(size - position, numBytes) bytes, never fewer than zero. With size 10,
        // position 8 and numBytes 5 it copies 2 bytes; at or past the end it copies 0 and still
        // returns kResultOk.
        const auto count = (int32)std::clamp<int64>((int64)data.size() - position, 0, std::max(numBytes, 0));
        std::memcpy(buffer, data.data() + position, (size_t)count);
        position += count;
        if (numBytesRead != nullptr)
            *numBytesRead = count;
        return kResultOk;
    }
    tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        if (numBytes < 0)
            return kInvalidArgument;
        // Writing past the end grows data; resize zero-fills any gap between the old end and
        // position.
        if ((size_t)(position + numBytes) > data.size())
            data.resize((size_t)(position + numBytes));
        std::memcpy(data.data() + position, buffer, (size_t)numBytes);
        position += numBytes;
        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;
        return kResultOk;
    }
    tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override
    {
        // kIBSeekSet counts from 0 and kIBSeekCur from the current position; any other mode counts
        // from the end. A negative result is refused, but a position past the end is allowed.
        const int64 base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position : (int64)data.size();
        if (base + pos < 0)
            return kInvalidArgument;
        position = base + pos;
        if (result != nullptr)
            *result = position;
        return kResultOk;
    }
    tresult PLUGIN_API tell(int64* pos) override
    {
        *pos = position;
        return kResultOk;
    }

    std::vector<char> data;

private:
    int64 position = 0;
};

// Returns the interface that queryInterface handed out. The caller releases it, as programNames
// and the destructor do.
template <typename Interface> Interface* queried(FUnknown* object, const TUID iid)
{
    void* obj = nullptr;
    if (object == nullptr || object->queryInterface(iid, &obj) != kResultOk)
        return nullptr;
    return static_cast<Interface*>(obj);
}
} // namespace

// The host objects whose addresses are given to the plug-in; they live as long as the RawVst3Host
// that owns them.
struct RawVst3Host::HostObjects
{
    HostApplication application;
    ComponentHandler handler;
    ParameterChanges changesIn, changesOut;
    EventList eventsIn, eventsOut;
    Vst::ProcessContext context{};
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
};

// When create records a failure, parameters are not read.
RawVst3Host::RawVst3Host(const std::string& bundlePath) : host(std::make_unique<HostObjects>())
{
    create(bundlePath);
    if (!loaded())
        return;
    readParameters();
}

// Only the first class in the audio-effect category is tried; the loop stops there even if
// createInstance fails. When the controller fails, it is released and cleared, while the component
// and processor stay set for the destructor to terminate and release.
void RawVst3Host::create(const std::string& bundlePath)
{
    auto& module = Module::of(bundlePath);
    if (module.factory == nullptr)
    {
        failure = module.failure;
        return;
    }

    for (int32 i = 0; i < module.factory->countClasses(); ++i)
    {
        PClassInfo info{};
        if (module.factory->getClassInfo(i, &info) == kResultOk &&
            std::strcmp(info.category, kVstAudioEffectClass) == 0)
        {
            void* obj = nullptr;
            if (module.factory->createInstance(info.cid, Vst::IComponent_iid, &obj) == kResultOk)
                componentObject = static_cast<Vst::IComponent*>(obj);
            break;
        }
    }
    if (componentObject == nullptr || componentObject->initialize(&host->application) != kResultOk)
    {
        failure = "no component";
        return;
    }
    processorObject = queried<Vst::IAudioProcessor>(componentObject, Vst::IAudioProcessor_iid);

    TUID controllerId;
    void* obj = nullptr;
    if (componentObject->getControllerClassId(controllerId) == kResultOk &&
        module.factory->createInstance(controllerId, Vst::IEditController_iid, &obj) == kResultOk)
        controllerObject = static_cast<Vst::IEditController*>(obj);
    if (processorObject == nullptr || controllerObject == nullptr ||
        controllerObject->initialize(&host->application) != kResultOk)
    {
        failure = "no controller";
        if (controllerObject != nullptr)
            controllerObject->release();
        controllerObject = nullptr;
        return;
    }

    host->componentPoint = queried<Vst::IConnectionPoint>(componentObject, Vst::IConnectionPoint_iid);
    host->controllerPoint = queried<Vst::IConnectionPoint>(controllerObject, Vst::IConnectionPoint_iid);
    // Connection is made in both directions, and only when both sides provide a connection point.
    if (host->componentPoint != nullptr && host->controllerPoint != nullptr)
    {
        host->componentPoint->connect(host->controllerPoint);
        host->controllerPoint->connect(host->componentPoint);
    }

    // As a host opens a plug-in: the controller learns the component's state, then its handler.
    MemoryStream state;
    if (componentObject->getState(&state) == kResultOk)
    {
        // getState leaves the position at the end; without this rewind the controller would read
        // nothing.
        state.seek(0, IBStream::kIBSeekSet, nullptr);
        controllerObject->setComponentState(&state);
    }
    controllerObject->setComponentHandler(&host->handler);
}

// Tears down in reverse: stop processing, disconnect, release the connection points, detach the
// handler, then terminate and release the controller before the component. Each step checks for
// null, so a partly failed create is torn down too.
RawVst3Host::~RawVst3Host()
{
    stopProcessing();
    if (host->componentPoint != nullptr && host->controllerPoint != nullptr)
    {
        host->componentPoint->disconnect(host->controllerPoint);
        host->controllerPoint->disconnect(host->componentPoint);
    }
    for (auto* point : {host->componentPoint, host->controllerPoint})
        if (point != nullptr)
            point->release();
    if (controllerObject != nullptr)
    {
        controllerObject->setComponentHandler(nullptr);
        controllerObject->terminate();
        controllerObject->release();
    }
    if (processorObject != nullptr)
        processorObject->release();
    if (componentObject != nullptr)
    {
        componentObject->terminate();
        componentObject->release();
    }
}

// Entries whose getParameterInfo fails are skipped, so list positions need not match the
// controller's indices.
void RawVst3Host::readParameters()
{
    for (int32 i = 0; i < controllerObject->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info{};
        if (controllerObject->getParameterInfo(i, info) == kResultOk)
            parameterList.push_back(
                {info.id, utf8Of(info.title), info.stepCount, info.defaultNormalizedValue, info.flags});
    }
}

// Calls stopProcessing first, so a second call restarts with the new rate and block size. The
// arrangement is no input buses and one stereo output bus, and setBusArrangements must return
// kResultTrue. Results of activateBus are ignored. A failure after setupProcessing returns false
// with processing still false.
bool RawVst3Host::startProcessing(double sampleRate, int32_t maxBlockSize)
{
    if (!loaded())
        return false;
    stopProcessing();
    rate = sampleRate;
    maxBlock = maxBlockSize;
    // Two output channels of maxBlockSize floats; process refuses longer blocks for this reason.
    channels.assign(2, std::vector<float>((size_t)maxBlockSize, 0.0f));

    Vst::SpeakerArrangement stereo = Vst::SpeakerArr::kStereo;
    Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, maxBlockSize, sampleRate};
    if (processorObject->setBusArrangements(nullptr, 0, &stereo, 1) != kResultTrue ||
        processorObject->setupProcessing(setup) != kResultOk)
        return false;
    componentObject->activateBus(Vst::kAudio, Vst::kOutput, 0, true);
    componentObject->activateBus(Vst::kEvent, Vst::kInput, 0, true);
    componentObject->activateBus(Vst::kEvent, Vst::kOutput, 0, true);
    if (componentObject->setActive(true) != kResultOk)
        return false;
    processorObject->setProcessing(true);
    processing = true;
    projectTime = 0;

    // Room for a block's events and parameter points, so that processing a block allocates nothing.
    host->changesIn.reserve(256);
    host->changesOut.reserve(256);
    host->eventsIn.events.reserve(512);
    host->eventsOut.events.reserve(512);
    sentNotes.reserve(512);
    return true;
}

// Does nothing unless processing; undoes setProcessing and setActive in reverse order.
void RawVst3Host::stopProcessing()
{
    if (!processing)
        return;
    processorObject->setProcessing(false);
    componentObject->setActive(false);
    processing = false;
}

tresult RawVst3Host::process(int32_t numSamples, const std::vector<ParameterChange>& changes,
                             const std::vector<Note>& notes)
{
    // Blocks longer than maxBlock are refused because the channel buffers hold only maxBlock
    // samples.
    if (!processing || numSamples < 0 || numSamples > maxBlock)
        return kInvalidArgument;

    host->changesIn.clear();
    for (const auto& c : changes)
    {
        int32 index = 0;
        // When addParameterData returns nullptr, that change is dropped.
        if (auto* queue = host->changesIn.addParameterData(c.id, index))
            queue->addPoint(c.offset, c.value, index);
    }
    host->changesOut.clear();

    host->eventsIn.events.clear();
    for (const auto& n : notes)
    {
        Vst::Event e{};
        e.sampleOffset = n.offset;
        if (n.on)
        {
            e.type = Vst::Event::kNoteOnEvent;
            // Fields in order: channel, pitch, tuning 0, velocity, length 0, noteId -1.
            e.noteOn = {n.channel, n.pitch, 0.0f, n.velocity, 0, -1};
        }
        else
        {
            e.type = Vst::Event::kNoteOffEvent;
            // Fields in order: channel, pitch, velocity, noteId -1, tuning 0.
            e.noteOff = {n.channel, n.pitch, n.velocity, -1, 0.0f};
        }
        host->eventsIn.events.push_back(e);
    }
    host->eventsOut.events.clear();

    auto& context = host->context;
    // Tempo is fixed at 120 and the signature at 4/4; kPlaying is set only while transportPlaying.
    context.state = Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kTimeSigValid |
                    (transportPlaying ? Vst::ProcessContext::kPlaying : 0);
    context.sampleRate = rate;
    context.tempo = 120.0;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;
    context.projectTimeSamples = projectTime;

    float* pointers[2] = {channels[0].data(), channels[1].data()};
    Vst::AudioBusBuffers out;
    out.numChannels = 2;
    out.channelBuffers32 = pointers;

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    data.numOutputs = 1;
    data.outputs = &out;
    data.inputParameterChanges = &host->changesIn;
    data.outputParameterChanges = &host->changesOut;
    data.inputEvents = &host->eventsIn;
    data.outputEvents = &host->eventsOut;
    data.processContext = &context;

    const auto result = processorObject->process(data);
    // Recorded even when process fails. Project time advances only while playing: with 512-sample
    // blocks, the third playing block starts at sample 1024.
    blockSize = numSamples;
    if (transportPlaying)
        projectTime += numSamples;

    // Rebuilt on each block from the plug-in's note-on and note-off events; other event types are
    // ignored.
    sentNotes.clear();
    for (const auto& e : host->eventsOut.events)
    {
        if (e.type == Vst::Event::kNoteOnEvent)
            sentNotes.push_back({e.sampleOffset, e.noteOn.pitch, true, e.noteOn.velocity, e.noteOn.channel});
        else if (e.type == Vst::Event::kNoteOffEvent)
            sentNotes.push_back(
                {e.sampleOffset, e.noteOff.pitch, false, e.noteOff.velocity, e.noteOff.channel});
    }
    return result;
}

// Returns the first parameter whose title matches exactly.
std::optional<RawVst3Host::ParamID> RawVst3Host::parameterId(const std::string& title) const
{
    for (const auto& p : parameterList)
        if (p.title == title)
            return p.id;
    return std::nullopt;
}

// Returns the first parameter with any bit of flag set.
std::optional<RawVst3Host::ParamID> RawVst3Host::parameterWithFlag(int32_t flag) const
{
    for (const auto& p : parameterList)
        if ((p.flags & flag) != 0)
            return p.id;
    return std::nullopt;
}

tresult RawVst3Host::setParamNormalized(ParamID id, double value)
{
    return controllerObject->setParamNormalized(id, value);
}

double RawVst3Host::getParamNormalized(ParamID id)
{
    return controllerObject->getParamNormalized(id);
}

std::vector<std::string> RawVst3Host::programNames()
{
    std::vector<std::string> names;
    // The queried interface holds a reference, which is released before returning.
    auto* units = queried<Vst::IUnitInfo>(controllerObject, Vst::IUnitInfo_iid);
    if (units == nullptr)
        return names;
    Vst::ProgramListInfo list{};
    if (units->getProgramListCount() > 0 && units->getProgramListInfo(0, list) == kResultOk)
        for (int32 i = 0; i < list.programCount; ++i)
        {
            Vst::String128 name{};
            units->getProgramName(list.id, i, name);
            names.push_back(utf8Of(name));
        }
    units->release();
    return names;
}

// The program number is the normalized value times stepCount, rounded: with stepCount 7 and value
// 0.43, 3.01 rounds to 3. It is nullopt when no parameter has the program-change flag.
std::optional<int> RawVst3Host::currentProgram()
{
    const auto id = parameterWithFlag(Vst::ParameterInfo::kIsProgramChange);
    if (!id)
        return std::nullopt;
    for (const auto& p : parameterList)
        if (p.id == *id)
            return (int)std::lround(getParamNormalized(*id) * p.stepCount);
    return std::nullopt;
}

std::vector<char> RawVst3Host::componentState()
{
    MemoryStream stream;
    // The result of getState is ignored; the bytes written, possibly none, are returned.
    componentObject->getState(&stream);
    return stream.data;
}

bool RawVst3Host::setComponentState(const std::vector<char>& bytes)
{
    // Separate streams let the component and the controller each read from the start. The
    // controller is told the state even when the component refuses it, and the return value
    // reports only the component.
    MemoryStream forComponent(bytes), forController(bytes);
    const bool taken = componentObject->setState(&forComponent) == kResultOk;
    controllerObject->setComponentState(&forController);
    return taken;
}

// Returns the edits collected since the last call and clears them.
std::vector<RawVst3Host::ParameterChange> RawVst3Host::takeEditsReported()
{
    return host->handler.take();
}
