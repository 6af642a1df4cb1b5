#pragma once

#include "processor/RumbeloProcessor.h"

/** White-box access for the processor tests: the engine, the room buffer, the gain ramp
    and the private steps. Shared by every test file of the processor. */
struct RumbeloProcessorInspector
{
    static drum::Engine& engine (RumbeloProcessor& p) { return p.engine; }
    static juce::AudioBuffer<float>& roomBuffer (RumbeloProcessor& p) { return p.roomBuffer; }
    static auto& outputGain (RumbeloProcessor& p) { return p.outputGain; }
    static float lastRoomSize (const RumbeloProcessor& p) { return p.lastRoomSize; }
    static juce::Reverb& reverb (RumbeloProcessor& p) { return p.reverb; }
    static void syncEngine (RumbeloProcessor& p) { p.syncEngine(); }
    static void handleMidiEvent (RumbeloProcessor& p, const juce::MidiMessage& m) { p.handleMidiEvent (m); }
    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout() { return RumbeloProcessor::createLayout(); }
};

/** Writes a raw parameter value as the audio thread sees it, bypassing range and snapping,
    so that tests can present values no host control would produce. */
inline void setRaw (RumbeloProcessor& p, const juce::String& id, float value)
{
    p.apvts.getRawParameterValue (id)->store (value);
}
