#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** Loads the built RumbelosHaven.vst3 through JUCE's VST3 hosting, as a host would, and
    plays it. Everything here sees the instrument only through the VST3 interfaces. */
namespace hosted
{

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** The bundle folder RumbelosHaven.vst3 around the built module. */
juce::File bundle();

/** The description the VST3 format reads from the bundle's factory. */
juce::PluginDescription describe();

/** A new hosted instance, prepared for stereo output at sampleRate and blockSize. */
std::unique_ptr<juce::AudioPluginInstance> instantiate();

/** The ID under which the VST3 client publishes the parameter with this JUCE ID: its
    string hash with the top bit cleared. */
juce::String vst3ParameterId (const juce::String& juceId);

/** The hosted parameter published for this JUCE ID, or nullptr. */
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& juceId);

/** The normalised values of the instrument's own 339 parameters, in layout order. */
std::vector<float> ownValues (juce::AudioPluginInstance& instance);

/** Runs one block of numSamples through the instance with these MIDI events. */
juce::AudioBuffer<float> render (juce::AudioPluginInstance& instance, const juce::MidiBuffer& midi,
                                 int numSamples = blockSize);

/** Brings the host's parameter objects up to the instrument's values. JUCE 7.0.5's VST3
    hosting updates them from the host's own edits and from edits the plug-in makes on its
    message thread; values that change while a block is processed (a program change
    arrives with a block) reach only the host's edit controller, from which the host
    re-reads every parameter after restoring a state. So: save, then restore in place. */
void resync (juce::AudioPluginInstance& instance);

} // namespace hosted
