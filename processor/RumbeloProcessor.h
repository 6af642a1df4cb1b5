#pragma once

#include "../engine/Engine.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>

/** The instrument's audio processor: 339 parameters, five factory kits as programs,
    the sound engine, the shared room and the soft-limited output. */
class RumbeloProcessor : public juce::AudioProcessor
{
public:
    RumbeloProcessor();
    ~RumbeloProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** The current sound of pad 0..11, read from its raw parameter values. Any thread. */
    drum::PadSound readPadSound (int pad) const;

    /** The selected pad 0..11 from the "pad" parameter. Any thread. */
    int getSelectedPad() const;

    /** The host parameter behind one pad parameter, or nullptr. Any thread. */
    juce::RangedAudioParameter* getPadParameter (int pad, drum::PadParam param) const;

    /** Writes a whole pad sound through the host parameters, one gesture per parameter.
        Like the other pad operations it allocates nothing of its own and touches no state
        tree, so a host may call it (through a program change) on any thread. */
    void applyPadSound (int pad, const drum::PadSound& sound);
    void setSelectedPad (int pad);
    int getCurrentKit() const;
    void loadKit (int kit);
    void resetPadToKit (int pad);
    void randomisePad (int pad);

    //==============================================================================
    juce::AudioProcessorValueTreeState apvts;
    juce::MidiKeyboardState keyboardState;

    /** Per pad: note-ons so far, and the velocity of the last one. Written by the audio
        thread (velocity first, then count), polled by the editor without a lock. */
    std::array<std::atomic<int32_t>, drum::numPads> padTriggerCounts {};
    std::array<std::atomic<float>, drum::numPads> padLastVelocities {};

private:
    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

    void syncEngine();
    void noteBlockOnTheKeyboard (const juce::MidiBuffer& hostEvents, int numSamples);
    void handChunkToTheKeyboard (int numSamples);
    void handleMidiEvent (const juce::MidiMessage& message);

    drum::Engine engine;
    juce::Reverb reverb;
    juce::AudioBuffer<float> roomBuffer;
    float lastRoomSize = -1.0f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> outputGain;

public:
    /** Source of the random sound only; seeded once, so "Zufall" presses continue one sequence. */
    juce::Random random;

private:
    /** The type of the parameter tree and the root tag of every saved state. */
    static constexpr const char* stateType = "RUMBELO";

    /** The factory kit last loaded or restored, 0..4. Saved with the state but kept here, not
        in the live parameter tree: JUCE's message thread writes that tree on a timer under
        a lock only JUCE can take, while hosts change programs on threads of their own. */
    std::atomic<int> currentKit { 0 };

    juce::RangedAudioParameter* padParameters[drum::numPads][drum::numPadParams] {};
    juce::RangedAudioParameter* selectedPadParameter = nullptr;
    std::atomic<float>* padParameterValues[drum::numPads][drum::numPadParams] {};
    std::atomic<float>* selectedPadValue = nullptr;
    std::atomic<float>* roomSizeValue = nullptr;
    std::atomic<float>* gainValue = nullptr;

    /** The notes the editor posted, as the keyboard state placed them in this block. */
    juce::MidiBuffer editorEvents;

    /** Copies of up to keyboardChunkEvents of the host's note events at a time, on their way
        to the keyboard state, which adds the editor's notes to them. Both buffers are reserved
        in prepareToPlay, so that no number of host events makes a block allocate. */
    juce::MidiBuffer keyboardChunk;
    static constexpr int keyboardChunkEvents = 64;

    // Lets tests look at the engine, the room buffer and the gain ramp.
    friend struct RumbeloProcessorInspector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RumbeloProcessor)
};
