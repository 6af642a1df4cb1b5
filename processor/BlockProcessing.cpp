#include "RumbeloProcessor.h"

#include <cmath>

namespace
{
// Only channel messages and short system messages can matter here; longer ones (sysex)
// would make juce::MidiMessage allocate, so they are left out of the merge.
constexpr int longestUsefulMessage = 3;

// Headroom into the tanh so that a single full-scale hit stays clear of hard saturation.
constexpr float outputDrive = 0.6f;
} // namespace

void RumbeloProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    const int n = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();
    buffer.clear();

    if (numChannels == 0)
    {
        midiMessages.clear();
        return;
    }

    if (roomBuffer.getNumChannels() < 2 || roomBuffer.getNumSamples() < n)
        roomBuffer.setSize (2, n, false, false, true); // only when the host exceeds its announced size

    roomBuffer.clear();
    syncEngine();

    blockEvents.clear();

    for (const auto event : midiMessages)
        if (event.numBytes <= longestUsefulMessage)
            blockEvents.addEvent (event.data, event.numBytes, event.samplePosition);

    keyboardState.processNextMidiBuffer (blockEvents, 0, n, true);

    float* left = buffer.getWritePointer (0);
    float* right = numChannels > 1 ? buffer.getWritePointer (1) : roomBuffer.getWritePointer (1);
    float* send = roomBuffer.getWritePointer (0);

    int rendered = 0;

    for (const auto event : blockEvents)
    {
        const int position = juce::jlimit (0, n, event.samplePosition);

        if (position > rendered)
        {
            engine.render (left + rendered, right + rendered, send + rendered, position - rendered);
            rendered = position;
        }

        handleMidiEvent (event.getMessage());
    }

    if (rendered < n)
        engine.render (left + rendered, right + rendered, send + rendered, n - rendered);

    if (numChannels == 1)
        for (int i = 0; i < n; ++i)
            left[i] = (left[i] + right[i]) * 0.5f;

    // One mono send feeds both reverb inputs; the reverb's own width makes it stereo.
    roomBuffer.copyFrom (1, 0, roomBuffer, 0, 0, n);
    float* roomLeft = roomBuffer.getWritePointer (0);
    float* roomRight = roomBuffer.getWritePointer (1);
    reverb.processStereo (roomLeft, roomRight, n);

    for (int i = 0; i < n; ++i)
    {
        const float k = outputGain.getNextValue() * outputDrive;

        if (numChannels > 1)
        {
            left[i] = std::tanh (k * (roomLeft[i] + left[i]));
            right[i] = std::tanh (k * (roomRight[i] + right[i]));
        }
        else
        {
            left[i] = std::tanh (k * ((roomLeft[i] + roomRight[i]) * 0.5f + left[i]));
        }
    }

    midiMessages.clear();
}

void RumbeloProcessor::handleMidiEvent (const juce::MidiMessage& message)
{
    if (message.isNoteOn())
    {
        const float velocity = message.getFloatVelocity();
        const int pad = engine.noteOn (message.getNoteNumber(), velocity);

        // The editor reads the count first, so the velocity must be in place before it.
        if (pad >= 0)
        {
            padLastVelocities[(size_t) pad].store (velocity);
            padTriggerCounts[(size_t) pad].fetch_add (1);
        }
    }
    else if (message.isController())
    {
        const int controller = message.getControllerNumber();

        if (controller == 120 || controller == 121) // all sound off, reset all controllers
            for (auto& voice : engine.voices)
                voice.active = false;
    }
}
