#pragma once

#include <juce_core/juce_core.h>

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstevents.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <memory>
#include <vector>

/** A host of our own at the VST3 interfaces themselves, for what JUCE's VST3 hosting hides:
    the order of the calls on the edit controller and the component, from which thread, and
    the parameter changes that a block takes in and hands back. Only the built bundle and
    the VST 3 SDK's interfaces meet here. Its host objects live on the stack of their owner
    and count no references. */
namespace thinhost
{

using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;

/** One parameter's value at the start of a block, as host and plug-in hand it each other. */
struct Change
{
    ParamID id = 0;
    ParamValue value = 0.0;
};

/** The changes of one direction of one block: a queue per parameter. */
class ParameterChanges final : public Steinberg::Vst::IParameterChanges
{
public:
    ParameterChanges();

    void clear();
    void add (Change change);

    /** Every queue's last point: the value a parameter ends the block with. */
    std::vector<Change> lastValues();

    Steinberg::int32 PLUGIN_API getParameterCount() override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const ParamID& id, Steinberg::int32& index) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID wanted, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    class Queue;
    std::vector<std::unique_ptr<Queue>> queues;
    Steinberg::int32 used = 0;
};

/** A stream over memory, for the states the plug-in writes and reads. */
class MemoryStream final : public Steinberg::IBStream
{
public:
    MemoryStream() = default;
    explicit MemoryStream (const juce::MemoryBlock& contents);

    const juce::MemoryBlock& getData() const { return data; }

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID wanted, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    juce::MemoryBlock data;
    size_t position = 0;
};

/** The loaded module and its factory; the module stays loaded while this lives. */
class Module
{
public:
    /** Loads the plug-in binary inside the bundle; isLoaded() tells whether it worked. */
    explicit Module (const juce::File& binary);
    ~Module();

    bool isLoaded() const { return factory != nullptr; }
    Steinberg::IPluginFactory* getFactory() const { return factory; }

private:
    juce::DynamicLibrary library;
    Steinberg::IPluginFactory* factory = nullptr;
    bool entered = false;
};

/** One instance: component and edit controller, created from the module's factory,
    initialised, connected to each other directly and set up for 32-bit stereo blocks. */
class Instance final : public Steinberg::Vst::IHostApplication,
                       public Steinberg::Vst::IComponentHandler
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    explicit Instance (Module& module);
    ~Instance();

    bool isReady() const { return ready; }

    ParamID getProgramParameterId() const { return programParameterId; }

    Steinberg::Vst::IEditController& controller() { return *editController; }

    /** Runs one block with these input changes and note-ons (MIDI notes on channel 10 at
        velocity 1, at the block's start); returns what the plug-in reported as changed. */
    std::vector<Change> process (const std::vector<Change>& input, const std::vector<int>& notes = {});

    /** The last block's output, left then right. */
    const std::vector<float>& lastOutput() const { return output; }

    juce::MemoryBlock getState();

    /** As a host restores a session: the component's state, then the controller's. */
    void setState (const juce::MemoryBlock& state);

    Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override;
    Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID cid, Steinberg::TUID wanted, void** object) override;

    Steinberg::tresult PLUGIN_API beginEdit (ParamID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API performEdit (ParamID, ParamValue) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API endEdit (ParamID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32) override { return Steinberg::kResultOk; }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID wanted, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    bool create (Module& module);
    bool setUp();

    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IAudioProcessor* audioProcessor = nullptr;
    Steinberg::Vst::IEditController* editController = nullptr;
    Steinberg::Vst::IConnectionPoint* componentConnection = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerConnection = nullptr;
    bool ready = false;

    ParamID programParameterId = Steinberg::Vst::kNoParamId;

    ParameterChanges inputChanges, outputChanges;
    std::vector<float> output;
};

} // namespace thinhost
