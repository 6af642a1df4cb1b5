/*
 * Checks the processor through its public interface and, by way of the inspector, its private
 * engine, reverb, room buffer and output gain ramp. Most tests write raw parameter values with
 * setRaw, then call prepareToPlay or the private sync step and read what reached the engine, the
 * reverb or the gain smoother. Construction leaves the engine at default pad sounds; only a sync
 * copies parameters into it, and prepareToPlay performs one. Room settings go to the reverb only
 * when the room size changes. A gain change starts a ramp counted in host samples.
 */
#include "ProcessorInspector.h"
#include "processor/FactoryKits.h"
#include "processor/PadFields.h"
#include "processor/ParameterLayout.h"
#include "processor/ParameterSpecs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using drum::PadParam;
using Inspector = RumbeloProcessorInspector;

namespace
{
// Compares every field through padFieldValue, so a field added to PadParam is covered without
// editing this helper; the field index in the message tells which one differs.
void expectSameSound (const drum::PadSound& actual, const drum::PadSound& expected, const char* where)
{
    for (int j = 0; j < drum::numPadParams; ++j)
        EXPECT_EQ (drum::padFieldValue (actual, (PadParam) j), drum::padFieldValue (expected, (PadParam) j))
            << where << ", field " << j;
}

juce::String id (int pad, PadParam param)
{
    return drum::padParameterId (pad, param);
}

// Ramp steps left until the gain reaches its target, counted by stepping it.
int stepsToTarget (RumbeloProcessor& p)
{
    auto& gain = Inspector::outputGain (p);
    int steps = 0;

    // The million-step cap turns a ramp that never settles into a failure instead of a hang; the
    // longest ramp these tests expect is 1920 steps.
    while (gain.isSmoothing() && steps < 1000000)
    {
        gain.getNextValue();
        ++steps;
    }

    return steps;
}
} // namespace

TEST (Processor, FreshProcessor)
{
    RumbeloProcessor p;
    EXPECT_EQ (p.getName(), "Rumbelos Haven");
    EXPECT_TRUE (p.apvts.state.hasType ("RUMBELO"));
    EXPECT_EQ (p.getCurrentKit(), 0);

    // A fresh processor already saves its kit as the attribute "0", before any kit has been
    // loaded.
    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("kit"), "0");
    EXPECT_EQ (p.getSelectedPad(), 0);
    EXPECT_EQ (p.getTailLengthSeconds(), 3.0);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_FALSE (p.supportsMPE());
    EXPECT_TRUE (p.hasEditor());

    for (int pad = 0; pad < drum::numPads; ++pad)
    {
        EXPECT_EQ (p.padTriggerCounts[(size_t) pad].load(), 0);
        EXPECT_EQ (p.padLastVelocities[(size_t) pad].load(), 0.0f);
        // The constructor does not sync, so each engine pad still holds a default PadSound rather
        // than the values in its parameters.
        expectSameSound (Inspector::engine (p).pads[pad], drum::PadSound(), "engine pad before the first sync");
    }

    EXPECT_EQ (Inspector::engine (p).selectedPad, 0);
    // The room buffer gets its channels only in prepareToPlay, and lastRoomSize starts at -1,
    // which no room size in these tests equals, so the first sync always pushes room settings to
    // the reverb.
    EXPECT_EQ (Inspector::roomBuffer (p).getNumChannels(), 0);
    EXPECT_EQ (Inspector::lastRoomSize (p), -1.0f);
}

TEST (Processor, BusesAreOneOutputAndNoInput)
{
    RumbeloProcessor p;
    EXPECT_EQ (p.getBusCount (true), 0);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (p.getBus (false, 0)->isEnabledByDefault());
}

TEST (Processor, BusesLayoutSupported)
{
    using Set = juce::AudioChannelSet;

    struct Case
    {
        bool hasOutput;
        Set output;
        Set input;
        bool expected;
    };

    // A mono or stereo output is accepted whatever the input; a disabled, missing, 5.1 or
    // quadraphonic output is rejected, even alongside an input that is accepted elsewhere.
    const Case cases[] = {
        {true, Set::mono(), Set(), true},
        {true, Set::stereo(), Set(), true},
        {true, Set::stereo(), Set::create5point1(), true},
        {true, Set::mono(), Set::stereo(), true},
        {true, Set::disabled(), Set(), false},
        {false, Set(), Set::stereo(), false},
        {true, Set::create5point1(), Set(), false},
        {true, Set::quadraphonic(), Set::stereo(), false},
    };

    RumbeloProcessor p;

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;

        if (c.hasOutput)
            layout.outputBuses.add (c.output);

        // A default-constructed channel set is disabled, so Set() in a case means no input bus at
        // all.
        if (! c.input.isDisabled())
            layout.inputBuses.add (c.input);

        EXPECT_EQ (p.isBusesLayoutSupported (layout), c.expected) << c.output.getDescription();
    }
}

TEST (Processor, ReadPadSoundReadsEachFieldFromItsOwnParameter)
{
    RumbeloProcessor p;
    const int pad = 4;
    drum::PadSound expected;

    for (int j = 0; j < drum::numPadParams; ++j)
    {
        const auto param = (PadParam) j;
        const bool isChoice = ! specFor (param).choices.isEmpty();
        // Choice fields get 0, 1 or 2, which every choice accepts (filterType clamps at 2), and
        // float fields get 100 plus their index, so a field read from a neighbour's parameter
        // would show the neighbour's number.
        const float value = isChoice ? (float) (j % 3) : 100.0f + (float) j;
        setRaw (p, id (pad, param), value);
    }

    const auto sound = p.readPadSound (pad);

    for (int j = 0; j < drum::numPadParams; ++j)
    {
        const auto param = (PadParam) j;
        const bool isChoice = ! specFor (param).choices.isEmpty();
        EXPECT_EQ (drum::padFieldValue (sound, param), isChoice ? (float) (j % 3) : 100.0f + (float) j) << j;
    }

    // The neighbours keep their own values.
    EXPECT_EQ (p.readPadSound (3).pitch, drum::padFieldValue (drum::makeKitPreset (0, 3), PadParam::pitch));
}

TEST (Processor, ReadPadSoundRoundsChoicesHalfAwayFromZeroThenClamps)
{
    struct Case
    {
        PadParam param;
        float raw;
        int expected;
    };

    // Choices round half away from zero, then clamp: 2.5 gives 3, -0.5 gives -1 and then 0, 1e30
    // clamps to 3 for noiseType, 3.0 to 2 for filterType, and NaN ends at 0.
    const Case cases[] = {
        {PadParam::wave1, 2.5f, 3},
        {PadParam::wave1, 3.7f, 3},
        {PadParam::wave1, -0.4f, 0},
        {PadParam::wave1, -0.5f, 0},
        {PadParam::wave1, 0.5f, 1},
        {PadParam::wave1, 1.5f, 2},
        {PadParam::wave2, 1.49f, 1},
        {PadParam::noiseType, 2.5f, 3},
        {PadParam::noiseType, 1e30f, 3},
        {PadParam::filterType, 3.0f, 2},
        {PadParam::filterType, 1.5f, 2},
        {PadParam::filterType, 0.5f, 1},
        {PadParam::group, -7.0f, 0},
        {PadParam::group, 2.5f, 3},
        {PadParam::group, std::numeric_limits<float>::quiet_NaN(), 0},
    };

    RumbeloProcessor p;

    for (const auto& c : cases)
    {
        setRaw (p, id (7, c.param), c.raw);
        EXPECT_EQ (drum::padFieldValue (p.readPadSound (7), c.param), (float) c.expected)
            << "field " << (int) c.param << " raw " << c.raw;
    }

    // Float fields pass through unrounded and unclamped: raw values no host control would produce
    // are read as they are.
    setRaw (p, id (7, PadParam::pitch), 20000.0f);
    setRaw (p, id (7, PadParam::level), -99.5f);
    EXPECT_EQ (p.readPadSound (7).pitch, 20000.0f);
    EXPECT_EQ (p.readPadSound (7).level, -99.5f);
}

TEST (Processor, SelectedPadRoundsHalfToEvenThenClamps)
{
    // The selected pad rounds half to even instead, so 2.5 gives 2 and 3.5 gives 4, then clamps to
    // 0..11: 40 gives 11 and -1 gives 0.
    const std::pair<float, int> cases[] = {{11.6f, 11}, {2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {-1.0f, 0}, {6.0f, 6}, {40.0f, 11}, {10.49f, 10}};
    RumbeloProcessor p;

    for (const auto& [raw, expected] : cases)
    {
        setRaw (p, "pad", raw);
        EXPECT_EQ (p.getSelectedPad(), expected) << raw;
    }
}

TEST (Processor, PadParameterLookUp)
{
    RumbeloProcessor p;
    // Pad indices are zero-based while parameter ids count from one, so pad 0 is "p1_" and pad 11
    // is "p12_"; a pad or field outside the table yields null.
    EXPECT_EQ (p.getPadParameter (0, PadParam::pitch), p.apvts.getParameter ("p1_pitch"));
    EXPECT_NE (p.getPadParameter (0, PadParam::pitch), nullptr);
    EXPECT_EQ (p.getPadParameter (11, PadParam::room), p.apvts.getParameter ("p12_room"));
    EXPECT_EQ (p.getPadParameter (12, PadParam::pitch), nullptr);
    EXPECT_EQ (p.getPadParameter (-1, PadParam::pitch), nullptr);
    EXPECT_EQ (p.getPadParameter (0, (PadParam) 28), nullptr);
}

TEST (Processor, PrepareSetsVoiceRateRoomBufferAndGainRamp)
{
    struct Case
    {
        double sampleRate;
        int blockSize;
        float voiceRate;
        int roomSamples;
        int rampSteps;
    };

    // The ramp lasts 0.02 s at the host rate, e.g. 48000 × 0.02 = 960 and 4000 × 0.02 = 80 steps,
    // while the 4000 Hz case still gives its voices 8000; a block size of 0 still gets a
    // one-sample room buffer.
    const Case cases[] = {
        {48000.0, 512, 48000.0f, 512, 960},
        {44100.0, 256, 44100.0f, 256, 882},
        {4000.0, 512, 8000.0f, 512, 80},
        {48000.0, 0, 48000.0f, 1, 960},
        {96000.0, 4096, 96000.0f, 4096, 1920},
    };

    for (const auto& c : cases)
    {
        RumbeloProcessor p;
        p.prepareToPlay (c.sampleRate, c.blockSize);
        SCOPED_TRACE (c.sampleRate);

        for (const auto& voice : Inspector::engine (p).voices)
        {
            EXPECT_EQ (voice.sampleRate, c.voiceRate);
            EXPECT_FALSE (voice.active);
        }

        EXPECT_EQ (Inspector::roomBuffer (p).getNumChannels(), 2);
        EXPECT_EQ (Inspector::roomBuffer (p).getNumSamples(), c.roomSamples);
        // Right after prepare the gain already sits at its target, so only the later change to -6
        // dB, applied by syncEngine, starts a ramp.
        EXPECT_FALSE (Inspector::outputGain (p).isSmoothing());

        setRaw (p, "gain", -6.0f);
        Inspector::syncEngine (p);
        EXPECT_EQ (stepsToTarget (p), c.rampSteps);
        EXPECT_FLOAT_EQ (Inspector::outputGain (p).getCurrentValue(), juce::Decibels::decibelsToGain (-6.0f));
    }
}

TEST (Processor, PrepareJumpsToTheCurrentGainWithoutARamp)
{
    RumbeloProcessor p;
    setRaw (p, "gain", -6.0f);
    p.prepareToPlay (48000.0, 256);

    EXPECT_FALSE (Inspector::outputGain (p).isSmoothing());
    // pow (10, -6 × 0.05) is the decibel-to-gain conversion written out; prepare sets it at once
    // instead of ramping from the old value, and a second prepare jumps again.
    EXPECT_EQ (Inspector::outputGain (p).getCurrentValue(), std::pow (10.0f, -6.0f * 0.05f));

    setRaw (p, "gain", -24.0f);
    p.prepareToPlay (48000.0, 256);
    EXPECT_EQ (Inspector::outputGain (p).getCurrentValue(), juce::Decibels::decibelsToGain (-24.0f));
}

TEST (Processor, PrepareStopsVoicesForgetsHeldNotesAndSyncs)
{
    RumbeloProcessor p;
    p.prepareToPlay (48000.0, 128);

    // Voices forced active and a note held in keyboardState give prepare something to stop and
    // forget.
    for (int i : {0, 5, 23})
        Inspector::engine (p).voices[i].active = true;

    p.keyboardState.noteOn (10, 36, 1.0f);
    setRaw (p, "pad", 7.0f);
    setRaw (p, id (2, PadParam::cutoff), 333.0f);
    // Raw roomSize 1.0 maps to a reverb room size of 1.0 × 0.65 + 0.3 = 0.95, checked below.
    setRaw (p, "roomSize", 1.0f);
    p.prepareToPlay (44100.0, 128);

    for (const auto& voice : Inspector::engine (p).voices)
        EXPECT_FALSE (voice.active);

    EXPECT_FALSE (p.keyboardState.isNoteOn (10, 36));
    EXPECT_EQ (Inspector::engine (p).selectedPad, 7);
    EXPECT_EQ (Inspector::engine (p).pads[2].cutoff, 333.0f);

    for (int pad = 0; pad < drum::numPads; ++pad)
        expectSameSound (Inspector::engine (p).pads[pad], p.readPadSound (pad), "engine pad after prepare");

    EXPECT_EQ (Inspector::lastRoomSize (p), 1.0f);
    EXPECT_FLOAT_EQ (Inspector::reverb (p).getParameters().roomSize, 0.95f);
}

TEST (Processor, PrepareEmptiesTheRoom)
{
    RumbeloProcessor p;
    p.prepareToPlay (48000.0, 256);

    // Eight blocks starting with an impulse run straight through the reverb, so its tail rings
    // without any pad being played.
    const auto ringTheRoom = [&p]
    {
        juce::AudioBuffer<float> impulse (2, 256);
        impulse.clear();
        impulse.setSample (0, 0, 1.0f);
        impulse.setSample (1, 0, 1.0f);

        for (int i = 0; i < 8; ++i)
        {
            Inspector::reverb (p).processStereo (impulse.getWritePointer (0), impulse.getWritePointer (1), 256);
            impulse.clear();
        }
    };

    // With no MIDI no voice starts, so any output of this block comes from the reverb tail left by
    // ringTheRoom.
    const auto blockPeak = [&p]
    {
        juce::AudioBuffer<float> out (2, 256);
        juce::MidiBuffer midi;
        p.processBlock (out, midi);
        return out.getMagnitude (0, 256);
    };

    ringTheRoom();
    EXPECT_GT (blockPeak(), 0.0f) << "the room should still ring without a prepare";

    ringTheRoom();
    p.prepareToPlay (48000.0, 256);
    // Prepare resets the reverb, so the same ringing room now yields an exactly silent block.
    EXPECT_EQ (blockPeak(), 0.0f);
}

TEST (Processor, RoomParametersFollowRoomSizeOnlyWhenItChanges)
{
    RumbeloProcessor p;
    p.prepareToPlay (48000.0, 64);

    const auto params = Inspector::reverb (p).getParameters();
    // Room size maps as raw × 0.65 + 0.3, so the default 0.45 gives 0.5925; damping 0.45, wet 0.9,
    // dry 0, width 1 and no freeze stay fixed, as the damping after a room change shows.
    EXPECT_EQ (params.roomSize, 0.45f * 0.65f + 0.3f);
    EXPECT_EQ (params.damping, 0.45f);
    EXPECT_EQ (params.wetLevel, 0.9f);
    EXPECT_EQ (params.dryLevel, 0.0f);
    EXPECT_EQ (params.width, 1.0f);
    EXPECT_EQ (params.freezeMode, 0.0f);

    // A marker that only a new setParameters call would overwrite.
    auto marked = params;
    marked.damping = 0.123f;
    Inspector::reverb (p).setParameters (marked);

    // The room size has not changed, so sync must skip setParameters and the marked damping
    // survives.
    Inspector::syncEngine (p);
    EXPECT_EQ (Inspector::reverb (p).getParameters().damping, 0.123f);

    setRaw (p, "roomSize", 0.451f);
    Inspector::syncEngine (p);
    // A change of just 0.001 counts, and the whole parameter set is rewritten, which restores the
    // damping.
    EXPECT_EQ (Inspector::reverb (p).getParameters().damping, 0.45f);
    EXPECT_EQ (Inspector::reverb (p).getParameters().roomSize, 0.451f * 0.65f + 0.3f);
    EXPECT_EQ (Inspector::lastRoomSize (p), 0.451f);

    setRaw (p, "roomSize", 0.0f);
    Inspector::syncEngine (p);
    EXPECT_FLOAT_EQ (Inspector::reverb (p).getParameters().roomSize, 0.3f);
}

TEST (Processor, GainTargetChangesStartARampThatContinuesAcrossSyncs)
{
    RumbeloProcessor p;
    p.prepareToPlay (48000.0, 64);
    setRaw (p, "gain", -6.0f);
    Inspector::syncEngine (p);

    auto& gain = Inspector::outputGain (p);
    for (int i = 0; i < 500; ++i)
        gain.getNextValue();

    Inspector::syncEngine (p); // same target: the ramp goes on
    // 960 − 500 = 460 steps remain, which shows the second sync kept the running ramp instead of
    // restarting it at 960.
    EXPECT_EQ (stepsToTarget (p), 460);
}

TEST (Processor, CreatePluginFilterMakesAProcessor)
{
    std::unique_ptr<juce::AudioProcessor> p (createPluginFilter());
    ASSERT_NE (dynamic_cast<RumbeloProcessor*> (p.get()), nullptr);
    // createPluginFilter is the factory a plugin host calls; the processor it makes exposes 339
    // parameters.
    EXPECT_EQ (p->getParameters().size(), 339);
}
