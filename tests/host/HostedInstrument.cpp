/*
 * Loads the built VST3 plug-in for the tests. The bundle folder is found from the binary's path,
 * JUCE's VST3 format scans it for a single description, and an instance is created and prepared
 * with no inputs and two outputs at the shared sampleRate and blockSize. Parameters are found by a
 * numeric ID derived from their JUCE ID. Helpers read the own parameter values, render one block
 * and round-trip the state.
 */
#include "HostedInstrument.h"

#include "ExpectedLayout.h"

namespace hosted
{

juce::File bundle()
{
    // The build names the module inside the bundle: RumbelosHaven.vst3/Contents/<arch>/RumbelosHaven.so
    auto file = juce::File (RUMBELO_VST3_BINARY);

    // The loop climbs to the nearest .vst3 folder; at the root the parent equals itself, so the
    // loop stops there if none is found.
    while (file != file.getParentDirectory() && ! file.hasFileExtension (".vst3"))
        file = file.getParentDirectory();

    return file;
}

juce::PluginDescription describe()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle().getFullPathName());

    // None or several descriptions yield an empty description.
    if (found.size() != 1)
        return {};

    return *found[0];
}

std::unique_ptr<juce::AudioPluginInstance> instantiate()
{
    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VST3PluginFormat());

    juce::String error;
    auto instance = formats.createPluginInstance (describe(), sampleRate, blockSize, error);

    // The error text is dropped, and callers see only null.
    if (instance == nullptr)
        return nullptr;

    instance->enableAllBuses();
    instance->setPlayConfigDetails (0, 2, sampleRate, blockSize);
    instance->prepareToPlay (sampleRate, blockSize);
    return instance;
}

juce::String vst3ParameterId (const juce::String& juceId)
{
    // The hash is masked to 31 bits and written in decimal. For example, a hash of -5 becomes
    // 0xFFFFFFFB & 0x7FFFFFFF = 2147483643.
    return juce::String ((juce::uint32) juceId.hashCode() & 0x7fffffffu);
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& juceId)
{
    auto wanted = vst3ParameterId (juceId);

    for (auto* parameter : instance.getParameters())
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (withId->getParameterID() == wanted)
                return parameter;

    return nullptr;
}

std::vector<float> ownValues (juce::AudioPluginInstance& instance)
{
    std::vector<float> values;

    for (int i = 0; i < expected::numOwnParameters; ++i)
    {
        auto* parameter = findParameter (instance, expected::parameterId (i));
        // -1 lies outside the normalised 0 to 1 range, so it marks a parameter that was not found.
        values.push_back (parameter != nullptr ? parameter->getValue() : -1.0f);
    }

    return values;
}

juce::AudioBuffer<float> render (juce::AudioPluginInstance& instance, const juce::MidiBuffer& midi, int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();
    // processBlock may change the MIDI buffer, so it gets a copy and the caller's events stay
    // intact.
    auto events = midi;
    instance.processBlock (buffer, events);
    return buffer;
}

void resync (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;
    instance.getStateInformation (state);
    // Restoring the instance's own saved state makes it apply every stored value again.
    instance.setStateInformation (state.getData(), (int) state.getSize());
}

} // namespace hosted
