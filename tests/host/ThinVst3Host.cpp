/*
 * Hosts one VST 3 plug-in straight through the SDK's interfaces. Module loads the binary and takes
 * its factory; Instance creates a component and its edit controller from it, initialises and
 * connects them, then activates buses and processing. Each process call fills the input changes,
 * builds note events and a zeroed stereo buffer, runs one block and returns the output queues'
 * last values. MemoryStream carries states both ways; every host object answers addRef and release
 * with 1 and is freed by its owner.
 */
#include "ThinVst3Host.h"

#include "HostPlatform.h"

#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <algorithm>
#include <cstring>

namespace thinhost
{

using namespace Steinberg;

namespace
{

template <typename Interface>
bool is (const TUID iid)
{
    // True when iid names Interface; answerAs and queryInterface use it to pick the pointer they
    // hand out.
    return FUnknownPrivate::iidEqual (iid, Interface::iid);
}

/** What a host object with one interface answers to queryInterface. */
template <typename Interface>
tresult answerAs (Interface* self, const TUID wanted, void** object)
{
    *object = (is<FUnknown> (wanted) || is<Interface> (wanted)) ? self : nullptr;
    return *object != nullptr ? kResultOk : kNoInterface;
}

template <typename Interface>
Interface* queryFrom (FUnknown* object)
{
    void* result = nullptr;

    // A null object and a refused query both give nullptr; a pointer that comes back carries its
    // own reference, which the destructor gives up through releaseAndClear.
    if (object == nullptr || object->queryInterface (Interface::iid, &result) != kResultOk)
        return nullptr;

    return static_cast<Interface*> (result);
}

template <typename Interface>
void releaseAndClear (Interface*& object)
{
    // Does nothing to a null pointer, so the destructor can run it on every member whatever stage
    // setup reached.
    if (object != nullptr)
        object->release();

    object = nullptr;
}

/** The block's note-ons, all at its start. */
class EventList final : public Vst::IEventList
{
public:
    // Value-initialising zeroes sampleOffset, so each note starts the block: zero-based channel 9
    // (MIDI channel 10), velocity 1.0, noteId -1 for no id.
    explicit EventList (const std::vector<int>& notes)
    {
        for (auto note : notes)
        {
            Vst::Event event{};
            event.type = Vst::Event::kNoteOnEvent;
            event.noteOn.channel = 9;
            event.noteOn.pitch = (int16) note;
            event.noteOn.velocity = 1.0f;
            event.noteOn.noteId = -1;
            events.push_back (event);
        }
    }

    int32 PLUGIN_API getEventCount() override { return (int32) events.size(); }

    tresult PLUGIN_API getEvent (int32 index, Vst::Event& event) override
    {
        if (index < 0 || index >= getEventCount())
            return kInvalidArgument;

        event = events[(size_t) index];
        return kResultOk;
    }

    tresult PLUGIN_API addEvent (Vst::Event& event) override
    {
        events.push_back (event);
        return kResultOk;
    }

    tresult PLUGIN_API queryInterface (const TUID wanted, void** object) override
    {
        return answerAs<Vst::IEventList> (this, wanted, object);
    }

    // Counts nothing: the list lives on the stack of Instance::process and must not be used after
    // that call returns.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    std::vector<Vst::Event> events;
};

} // namespace

//==============================================================================
class ParameterChanges::Queue final : public Vst::IParamValueQueue
{
public:
    ParamID id = 0;
    // Kept in the order addPoint appended them, not sorted by offset; lastValues takes back() as
    // the last appended.
    std::vector<std::pair<int32, ParamValue>> points;

    ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return (int32) points.size(); }

    tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, ParamValue& value) override
    {
        if (index < 0 || index >= getPointCount())
            return kInvalidArgument;

        sampleOffset = points[(size_t) index].first;
        value = points[(size_t) index].second;
        return kResultOk;
    }

    tresult PLUGIN_API addPoint (int32 sampleOffset, ParamValue value, int32& index) override
    {
        index = getPointCount();
        points.emplace_back (sampleOffset, value);
        return kResultOk;
    }

    tresult PLUGIN_API queryInterface (const TUID wanted, void** object) override
    {
        return answerAs<Vst::IParamValueQueue> (this, wanted, object);
    }

    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

ParameterChanges::ParameterChanges() = default;

void ParameterChanges::clear()
{
    // Only the count is reset; queue objects stay allocated, and addParameterData empties a slot's
    // points when it hands it out again.
    used = 0;
}

void ParameterChanges::add (Change change)
{
    int32 index = 0;

    // Each change is one point at offset 0. Adding an id twice appends to the same queue: {5, 0.2}
    // then {5, 0.7} leave one queue whose last value, 0.7, is what lastValues reports.
    if (auto* queue = addParameterData (change.id, index))
        queue->addPoint (0, change.value, index);
}

std::vector<Change> ParameterChanges::lastValues()
{
    std::vector<Change> values;

    for (int32 i = 0; i < used; ++i)
        if (! queues[(size_t) i]->points.empty())
            values.push_back ({queues[(size_t) i]->id, queues[(size_t) i]->points.back().second});

    return values;
}

int32 PLUGIN_API ParameterChanges::getParameterCount()
{
    return used;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
    return index >= 0 && index < used ? queues[(size_t) index].get() : nullptr;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const ParamID& id, int32& index)
{
    // Linear search among used queues, so each id gets at most one queue per block.
    for (index = 0; index < used; ++index)
        if (queues[(size_t) index]->id == id)
            return queues[(size_t) index].get();

    // Grows only when every allocated queue is in use; each Queue sits behind its own unique_ptr,
    // so pointers handed out earlier stay valid when the vector reallocates.
    if ((size_t) used == queues.size())
        queues.push_back (std::make_unique<Queue>());

    auto& queue = *queues[(size_t) used];
    queue.id = id;
    queue.points.clear();
    index = used++;
    return &queue;
}

tresult PLUGIN_API ParameterChanges::queryInterface (const TUID wanted, void** object)
{
    return answerAs<Vst::IParameterChanges> (this, wanted, object);
}

//==============================================================================
MemoryStream::MemoryStream (const juce::MemoryBlock& contents) :
    data (contents)
{
}

tresult PLUGIN_API MemoryStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    // Reads at most what is left, and a negative count reads nothing: with 10 bytes at position 8,
    // a request for 5 copies 2 and reports 2. At the end it copies 0 bytes and still returns
    // kResultOk.
    const auto count = (size_t) std::clamp<int64> (numBytes, 0, (int64) (data.getSize() - position));
    std::memcpy (buffer, static_cast<const char*> (data.getData()) + position, count);
    position += count;

    if (numBytesRead != nullptr)
        *numBytesRead = (int32) count;

    return kResultOk;
}

tresult PLUGIN_API MemoryStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytes < 0)
        return kInvalidArgument;

    // Writing past the end grows the block first: at position 4 in a 6-byte block, writing 5 bytes
    // makes it 9 bytes long.
    if (position + (size_t) numBytes > data.getSize())
        data.setSize (position + (size_t) numBytes);

    data.copyFrom (buffer, position, (size_t) numBytes);
    position += (size_t) numBytes;

    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;

    return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek (int64 pos, int32 mode, int64* result)
{
    const auto base = mode == kIBSeekSet ? 0 : (mode == kIBSeekCur ? (int64) position : (int64) data.getSize());
    const auto target = base + pos;

    // Any mode other than set or current counts from the end; targets before the start or past the
    // end are refused and leave the position unchanged.
    if (target < 0 || target > (int64) data.getSize())
        return kInvalidArgument;

    position = (size_t) target;

    if (result != nullptr)
        *result = target;

    return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell (int64* pos)
{
    if (pos == nullptr)
        return kInvalidArgument;

    *pos = (int64) position;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::queryInterface (const TUID wanted, void** object)
{
    return answerAs<IBStream> (this, wanted, object);
}

//==============================================================================
Module::Module (const juce::File& binary)
{
    if (! library.open (binary.getFullPathName()))
        return;

    entered = hostplatform::enterVst3Module (library);
    using GetFactory = IPluginFactory*(PLUGIN_API*) ();

    // The factory is fetched only after enterVst3Module succeeded and the library exports
    // GetPluginFactory; otherwise factory stays null and isLoaded() reports false.
    if (auto getFactory = reinterpret_cast<GetFactory> (library.getFunction ("GetPluginFactory")); entered && getFactory != nullptr)
        factory = getFactory();
}

Module::~Module()
{
    // Released before exitVst3Module; the library member is destroyed after this body, so it is
    // still open for both calls.
    releaseAndClear (factory);

    if (entered)
        hostplatform::exitVst3Module (library);
}

//==============================================================================
Instance::Instance (Module& module)
{
    // create dereferences the factory, so it runs only once the module is loaded, and setUp only
    // once create succeeded.
    ready = module.isLoaded() && create (module) && setUp();
}

Instance::~Instance()
{
    // Activation and processing were switched on only if setUp completed, so they are undone only
    // then.
    if (ready)
    {
        audioProcessor->setProcessing (false);
        component->setActive (false);
    }

    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        componentConnection->disconnect (controllerConnection);
        controllerConnection->disconnect (componentConnection);
    }

    // The controller loses this handler and is terminated before the component; references are
    // released only after both are terminated.
    if (editController != nullptr)
    {
        editController->setComponentHandler (nullptr);
        editController->terminate();
    }

    if (component != nullptr)
        component->terminate();

    releaseAndClear (componentConnection);
    releaseAndClear (controllerConnection);
    releaseAndClear (audioProcessor);
    releaseAndClear (editController);
    releaseAndClear (component);
}

bool Instance::create (Module& module)
{
    auto* factory = module.getFactory();
    PClassInfo info{};

    // Takes the first class of category kVstAudioEffectClass that the factory can create as an
    // IComponent; a failed creation lets the search go on.
    for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
    {
        if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
        {
            void* object = nullptr;

            if (factory->createInstance (info.cid, Vst::IComponent::iid, &object) == kResultOk)
                component = static_cast<Vst::IComponent*> (object);
        }
    }

    // Instance has two FUnknown-derived bases, so it is cast to one to pass an unambiguous host
    // pointer.
    auto* host = static_cast<Vst::IHostApplication*> (this);

    if (component == nullptr || component->initialize (host) != kResultOk)
        return false;

    TUID controllerId;
    void* object = nullptr;

    if (component->getControllerClassId (controllerId) != kResultOk || factory->createInstance (controllerId, Vst::IEditController::iid, &object) != kResultOk)
        return false;

    editController = static_cast<Vst::IEditController*> (object);
    audioProcessor = queryFrom<Vst::IAudioProcessor> (component);
    componentConnection = queryFrom<Vst::IConnectionPoint> (component);
    controllerConnection = queryFrom<Vst::IConnectionPoint> (editController);

    // initialize runs first in this chain, so a created controller is always initialised even when
    // a queried interface is missing.
    return editController->initialize (host) == kResultOk && audioProcessor != nullptr && componentConnection != nullptr && controllerConnection != nullptr;
}

bool Instance::setUp()
{
    componentConnection->connect (controllerConnection);
    controllerConnection->connect (componentConnection);
    editController->setComponentHandler (this);

    // As hosts do after creating an instance: the controller learns the component's state.
    MemoryStream initialState (getState());
    editController->setComponentState (&initialState);

    // Every parameter's info must be readable or setup fails; the last parameter flagged
    // kIsProgramChange sets programParameterId, which stays kNoParamId when none is flagged.
    for (int32 i = 0; i < editController->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info{};

        if (editController->getParameterInfo (i, info) != kResultOk)
            return false;

        if ((info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
            programParameterId = info.id;
    }

    Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, blockSize, sampleRate};
    // Both channels in one vector: left in the first 512 floats, right in the next 512.
    output.assign (2 * blockSize, 0.0f);

    // Runs in this order and stops at the first failure: processing setup, first audio output and
    // event input buses, activation, processing. setProcessing passes with any result but
    // kInternalError, so kNotImplemented is accepted.
    return audioProcessor->setupProcessing (setup) == kResultOk && component->activateBus (Vst::kAudio, Vst::kOutput, 0, true) == kResultOk && component->activateBus (Vst::kEvent, Vst::kInput, 0, true) == kResultOk && component->setActive (true) == kResultOk && audioProcessor->setProcessing (true) != kInternalError;
}

std::vector<Change> Instance::process (const std::vector<Change>& input, const std::vector<int>& notes)
{
    inputChanges.clear();
    outputChanges.clear();

    for (auto& change : input)
        inputChanges.add (change);

    EventList events (notes);
    std::fill (output.begin(), output.end(), 0.0f);
    float* channels[]{output.data(), output.data() + blockSize};

    Vst::AudioBusBuffers outputBus{};
    outputBus.numChannels = 2;
    outputBus.channelBuffers32 = channels;

    // Stopped, as a session is while it opens.
    Vst::ProcessContext context{};
    context.sampleRate = sampleRate;
    context.tempo = 120.0;
    context.state = Vst::ProcessContext::kTempoValid;

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = blockSize;
    data.numOutputs = 1;
    data.outputs = &outputBus;
    data.inputParameterChanges = &inputChanges;
    data.outputParameterChanges = &outputChanges;
    data.inputEvents = &events;
    data.processContext = &context;

    // A failed block returns the same empty list as a block that reported no changes; lastOutput
    // still holds whatever the plug-in wrote.
    if (audioProcessor->process (data) != kResultOk)
        return {};

    return outputChanges.lastValues();
}

juce::MemoryBlock Instance::getState()
{
    MemoryStream stream;
    component->getState (&stream);
    return stream.getData();
}

void Instance::setState (const juce::MemoryBlock& state)
{
    // Two streams over the same bytes, each starting at position zero; a shared one would leave
    // the controller reading from where the component stopped.
    MemoryStream forComponent (state), forController (state);
    component->setState (&forComponent);
    editController->setComponentState (&forController);
}

tresult PLUGIN_API Instance::getName (Vst::String128 name)
{
    const char text[] = "Rumbelo test host";
    // Each char widens to one UTF-16 unit, the terminating null included; the text is far shorter
    // than String128's 128 units.
    std::copy (std::begin (text), std::end (text), name);
    return kResultOk;
}

tresult PLUGIN_API Instance::createInstance (TUID, TUID, void** object)
{
    // Messages are not needed: component and controller are connected directly.
    *object = nullptr;
    return kNotImplemented;
}

tresult PLUGIN_API Instance::queryInterface (const TUID wanted, void** object)
{
    if (is<FUnknown> (wanted) || is<Vst::IHostApplication> (wanted))
        *object = static_cast<Vst::IHostApplication*> (this);
    else if (is<Vst::IComponentHandler> (wanted))
        *object = static_cast<Vst::IComponentHandler*> (this);
    else
        *object = nullptr;

    return *object != nullptr ? kResultOk : kNoInterface;
}

} // namespace thinhost
