#include "RumbeloProcessor.h"

#include <cmath>
#include <limits>

namespace
{
// Only channel messages and short system messages can matter here; longer ones (sysex)
// would make juce::MidiMessage allocate, so they are never turned into one.
constexpr int longestUsefulMessage = 3;

// Where a host event's copy sits in the chunk: before every position the keyboard state
// gives the editor's notes (0 or later, -1 in an empty block), so those follow the copies.
constexpr int hostCopyPosition = std::numeric_limits<int>::min();

// Headroom into the tanh so that a single full-scale hit stays clear of hard saturation.
constexpr float outputDrive = 0.6f;

/** Note-on, note-off and all-notes-off: the messages the keyboard state takes note of. */
bool concernsTheKeyboard (const juce::MidiMessageMetadata& event)
{
    if (event.numBytes > longestUsefulMessage)
        return false;

    const auto message = event.getMessage();
    return message.isNoteOnOrOff() || message.isAllNotesOff();
}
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

    noteBlockOnTheKeyboard (midiMessages, n);

    float* left = buffer.getWritePointer (0);
    float* right = numChannels > 1 ? buffer.getWritePointer (1) : roomBuffer.getWritePointer (1);
    float* send = roomBuffer.getWritePointer (0);

    int rendered = 0;
    auto host = midiMessages.cbegin();
    auto editor = editorEvents.cbegin();
    const auto hostEnd = midiMessages.cend();
    const auto editorEnd = editorEvents.cend();

    // Both sequences are sorted; merged, at one position the host's events come first.
    while (host != hostEnd || editor != editorEnd)
    {
        const bool hostFirst = editor == editorEnd || (host != hostEnd && (*host).samplePosition <= (*editor).samplePosition);
        const auto event = hostFirst ? *host++ : *editor++;

        if (event.numBytes > longestUsefulMessage)
            continue;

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

void RumbeloProcessor::noteBlockOnTheKeyboard (const juce::MidiBuffer& hostEvents, int numSamples)
{
    editorEvents.clear();
    keyboardChunk.clear();
    int copies = 0;

    for (const auto event : hostEvents)
    {
        if (concernsTheKeyboard (event))
        {
            keyboardChunk.addEvent (event.data, event.numBytes, hostCopyPosition);

            if (++copies == keyboardChunkEvents)
            {
                handChunkToTheKeyboard (numSamples);
                copies = 0;
            }
        }
    }

    // Always once more, even without host notes: this call places the editor's notes.
    handChunkToTheKeyboard (numSamples);
}

void RumbeloProcessor::handChunkToTheKeyboard (int numSamples)
{
    // Under its lock, the keyboard state notes the copies and adds the notes the editor has
    // posted since, spread over the block. Every call empties its queue of posted notes, so
    // every call must take them.
    keyboardState.processNextMidiBuffer (keyboardChunk, 0, numSamples, true);

    for (const auto event : keyboardChunk)
        if (event.samplePosition != hostCopyPosition)
            editorEvents.addEvent (event.data, event.numBytes, event.samplePosition);

    keyboardChunk.clear();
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
