/*
 * Tests the sample-accurate MIDI handling of processBlock, along with odd block sizes and the
 * output gain ramp. Player wraps one processor; by default it zeroes every pad's room send before
 * preparing, so the output is the dry voices alone and can be compared exactly. Most tests play
 * hits at some position and compare the output sample for sample with a fresh Player that played
 * the same hits at sample 0, shifted by that position. Hit counts and last velocities come from
 * the processor's atomic feedback arrays, and voice state is read through
 * RumbeloProcessorInspector.
 */
#include "ProcessorInspector.h"
#include "processor/ParameterLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using drum::PadParam;
using Inspector = RumbeloProcessorInspector;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Defaults to channel 10 and a velocity of 100 on the 0 to 127 scale.
juce::MidiMessage noteOn (int note, int velocity = 100, int channel = 10)
{
    return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity);
}

juce::MidiMessage controller (int number, int value = 0)
{
    return juce::MidiMessage::controllerEvent (1, number, value);
}

// A message with the sample position it is added at; tests use negative positions and positions
// past the block's end on purpose.
struct Event
{
    juce::MidiMessage message;
    int position;
};

/** A processor with a stereo block buffer. With the room send of every pad at 0
    the reverb hears nothing, so the output is the dry voices through the output stage
    alone, which makes time shifts exact. */
struct Player
{
    RumbeloProcessor p;
    juce::AudioBuffer<float> buffer{2, blockSize};
    juce::MidiBuffer midi;

    // The room sends are set before prepareToPlay; passing false keeps the kit's own sends, so the
    // reverb sounds.
    void prepare (bool dry = true)
    {
        if (dry)
            for (int pad = 0; pad < drum::numPads; ++pad)
                setRaw (p, drum::padParameterId (pad, PadParam::room), 0.0f);

        p.prepareToPlay (sampleRate, blockSize);
    }

    std::vector<float> process (const std::vector<Event>& events, int numSamples = blockSize, int channel = 0)
    {
        // The buffer is neither cleared nor reallocated here, so the comparisons hold only if
        // processBlock writes every sample it returns.
        buffer.setSize (buffer.getNumChannels(), numSamples, false, false, true);
        midi.clear();

        for (const auto& e : events)
            midi.addEvent (e.message, e.position);

        p.processBlock (buffer, midi);
        // Every call also checks that processBlock leaves the MIDI buffer empty.
        EXPECT_TRUE (midi.isEmpty());
        // Copies one channel; a block of 0 samples yields an empty vector.
        return {buffer.getReadPointer (channel), buffer.getReadPointer (channel) + numSamples};
    }

    int count (int pad) const { return p.padTriggerCounts[(size_t) pad].load(); }
    float velocity (int pad) const { return p.padLastVelocities[(size_t) pad].load(); }

    // Counts the engine's voices flagged active, which shows whether hits started, stopped or were
    // deferred.
    int activeVoices()
    {
        int active = 0;

        for (const auto& voice : Inspector::engine (p).voices)
            active += voice.active ? 1 : 0;

        return active;
    }
};

// Lets TEST_F bodies call prepare, process and count directly on the fixture.
struct Block : ::testing::Test, Player
{
};

void expectSilent (const std::vector<float>& out, int from, int to)
{
    for (int i = from; i < to; ++i)
        ASSERT_EQ (out[(size_t) i], 0.0f) << "sample " << i;
}

// Exact equality: out[i] must equal reference[i - shift] from sample shift on. With shift 100,
// out[100] is compared with reference[0]. Samples before shift are left to expectSilent.
void expectShifted (const std::vector<float>& out, const std::vector<float>& reference, int shift)
{
    for (size_t i = (size_t) shift; i < out.size(); ++i)
        ASSERT_EQ (out[i], reference[i - (size_t) shift]) << "sample " << i;
}

float peak (const std::vector<float>& out, int from, int to)
{
    float m = 0.0f;

    for (int i = from; i < to; ++i)
        m = std::max (m, std::abs (out[(size_t) i]));

    return m;
}

// The output of the same hits played at sample 0 of a fresh processor.
std::vector<float> referenceAtZero (const std::vector<int>& notes, int channel = 0)
{
    Player reference;
    reference.prepare();
    std::vector<Event> events;

    for (int note : notes)
        events.push_back ({noteOn (note), 0});

    return reference.process (events, blockSize, channel);
}
} // namespace

TEST_F (Block, NoteStartsAtItsSamplePosition)
{
    prepare();
    // Note 36 plays pad 0 and is placed at sample 100; a nonzero peak within the next 20 samples
    // shows the hit starts at its position.
    const auto out = process ({{noteOn (36), 100}});

    expectSilent (out, 0, 100);
    EXPECT_GT (peak (out, 100, 120), 0.0f);
    expectShifted (out, referenceAtZero ({36}), 100);
}

TEST_F (Block, TwoNotesAtOnePositionBothStartThere)
{
    prepare();
    const auto out = process ({{noteOn (36), 250}, {noteOn (38), 250}});

    expectSilent (out, 0, 250);
    expectShifted (out, referenceAtZero ({36, 38}), 250);
    // Notes 36 and 38 count as one hit each on pads 0 and 2.
    EXPECT_EQ (count (0), 1);
    EXPECT_EQ (count (2), 1);
}

TEST_F (Block, NegativePositionActsAtTheStart)
{
    prepare();
    // A position of -40 is treated as 0, so the output matches the reference with no shift.
    const auto out = process ({{noteOn (36), -40}});
    expectShifted (out, referenceAtZero ({36}), 0);
}

TEST_F (Block, PositionAtOrBeyondTheEndActsAfterTheBlock)
{
    // At a position of 512 or more, the hit is counted and its voice made active within the first
    // block, yet it is silent there. It sounds from sample 0 of the next block.
    for (int position : {blockSize, blockSize + 1, 100000})
    {
        Player block;
        block.prepare();
        const auto first = block.process ({{noteOn (36), position}});

        expectSilent (first, 0, blockSize);
        EXPECT_EQ (block.count (0), 1) << "handled within the block";
        EXPECT_EQ (block.activeVoices(), 1);

        const auto second = block.process ({});
        expectShifted (second, referenceAtZero ({36}), 0);
    }
}

TEST_F (Block, EveryMidiChannelPlaysAlike)
{
    prepare();
    // The same hit on channel 1 instead of 10 sounds identical.
    const auto out = process ({{noteOn (38, 100, 1), 0}});
    expectShifted (out, referenceAtZero ({38}), 0);
}

TEST_F (Block, NoteOffsZeroVelocityAndAllNotesOffChangeNothing)
{
    prepare();
    process ({{noteOn (36), 0}});
    Player reference;
    reference.prepare();
    reference.process ({{noteOn (36), 0}});

    // Against a reference that just keeps ringing, none of these change the sound and none count
    // as a hit: a note-off, a note-on with velocity 0 (which stays at one count), CC 123, sustain,
    // a program change and pitch bend.
    const auto out = process ({{juce::MidiMessage::noteOff (10, 36), 10},
                               {noteOn (36, 0), 20},
                               {controller (123), 30},
                               {controller (64, 127), 40},
                               {juce::MidiMessage::programChange (10, 3), 50},
                               {juce::MidiMessage::pitchWheel (10, 0), 60}});

    expectShifted (out, reference.process ({}), 0);
    EXPECT_EQ (count (0), 1);
}

TEST_F (Block, AllSoundOffAndResetControllersSilenceVoicesAtTheirPosition)
{
    // CC 120 (all sound off) and CC 121 (reset controllers) are each tested on fresh players.
    for (int cc : {120, 121})
    {
        Player block, reference;
        block.prepare();
        reference.prepare();
        block.process ({{noteOn (36), 0}, {noteOn (38), 0}});
        reference.process ({{noteOn (36), 0}, {noteOn (38), 0}});
        const float velocityBefore = block.velocity (0);

        const auto out = block.process ({{controller (cc), 200}});
        const auto ref = reference.process ({});

        // Up to the controller's position, the output matches the undisturbed reference; from
        // there on it is silent. The hit count and last velocity stay as they were.
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ (out[(size_t) i], ref[(size_t) i]) << "cc " << cc << " sample " << i;

        expectSilent (out, 200, blockSize);
        EXPECT_EQ (block.activeVoices(), 0);
        EXPECT_EQ (block.count (0), 1);
        EXPECT_EQ (block.velocity (0), velocityBefore);
    }
}

TEST_F (Block, AllSoundOffLeavesTheRoomRinging)
{
    // Keeps the kit's room sends and raises pad 2's send to full, so the reverb is fed.
    prepare (false);
    setRaw (p, drum::padParameterId (2, PadParam::room), 1.0f);
    process ({{noteOn (38, 127), 0}});

    for (int i = 0; i < 3; ++i) // the room's delays answer after about 25 ms
        process ({});

    const auto out = process ({{controller (120), 0}});

    EXPECT_EQ (activeVoices(), 0);
    // The voices are gone, yet the last 64 samples still carry sound, so CC 120 leaves the reverb
    // tail alone.
    EXPECT_GT (peak (out, blockSize - 64, blockSize), 0.0f);
}

TEST_F (Block, FeedbackCountsNoteOnsAndKeepsTheLastVelocity)
{
    prepare();
    setRaw (p, "pad", 3.0f);
    // Pad 3 is selected. Notes 36 (twice), 60, 20 and 54 are sent at increasing positions.
    process ({{noteOn (36, 127), 10}, {noteOn (36, 64), 20}, {noteOn (60, 100), 30}, {noteOn (20, 90), 40}, {noteOn (54), 50}});

    EXPECT_EQ (count (0), 2);
    // The last velocity is the raw velocity over 127: the second hit's 64 gives 64/127, replacing
    // the first hit's 127/127.
    EXPECT_EQ (velocity (0), 64.0f / 127.0f);
    EXPECT_EQ (count (3), 1) << "note 60 plays the selected pad";
    EXPECT_EQ (velocity (3), 100.0f / 127.0f);

    for (int pad : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11})
    {
        EXPECT_EQ (count (pad), 0) << pad;
        EXPECT_EQ (velocity (pad), 0.0f) << pad;
    }

    // Three counted hits leave three active voices, so the repeated pad-0 hit adds a voice. Notes
    // 20 and 54 play nothing.
    EXPECT_EQ (activeVoices(), 3);
}

TEST_F (Block, ChromaticNoteSixtyPlaysTheSelectedPadAnOctaveDown)
{
    prepare();
    setRaw (p, "pad", 5.0f);
    // A block of 0 samples, so the voice is inspected exactly as the event left it.
    process ({{noteOn (60), 0}}, 0);

    for (const auto& voice : Inspector::engine (p).voices)
        if (voice.active)
        {
            EXPECT_EQ (voice.pad, 5);
            // A ratio of 0.5 means half the pad's pitch: an octave down.
            EXPECT_FLOAT_EQ (voice.noteRatio, 0.5f);
        }
}

TEST_F (Block, EmptyBlockStillHandlesItsEvents)
{
    prepare();
    // Both events are handled even though the block has no samples, including the one at position
    // 7.
    const auto out = process ({{noteOn (38), 0}, {noteOn (42), 7}}, 0);

    EXPECT_TRUE (out.empty());
    EXPECT_EQ (count (2), 1);
    EXPECT_EQ (count (6), 1);
    EXPECT_EQ (activeVoices(), 2);
}

TEST_F (Block, PostedEditorNotesAreMergedIntoTheBlock)
{
    prepare();
    p.keyboardState.noteOn (10, 38, 0.5f);
    process ({{noteOn (36, 127, 1), 5}});

    EXPECT_EQ (count (2), 1);
    // The editor's 0.5 velocity reaches the pad within one step of 1/127.
    EXPECT_NEAR (velocity (2), 0.5f, 1.0f / 127.0f);
    EXPECT_EQ (count (0), 1);
    EXPECT_TRUE (p.keyboardState.isNoteOn (1, 36)) << "the keyboard state sees the host's notes";

    process ({});
    // The posted note is consumed by the first block and is not replayed by the next one.
    EXPECT_EQ (count (2), 1) << "a posted note plays once";
}

/** Thousands of events that leave the engine as it is: note-offs, note-ons of velocity 0,
    other controllers, pitch bend, program changes, pressure, sysex and clock, all over the
    block; among them three notes that play no pad but that the keyboard state must note. */
std::vector<Event> eventsThatPlayNothing (int count, juce::Random& random)
{
    std::vector<Event> events;
    const juce::uint8 sysex[40] = {};

    for (int i = 0; i < count; ++i)
    {
        // Channels 1 to 14 only, because nextInt's upper bound is exclusive; the random noise
        // cannot touch the channel 15 and 16 notes checked at the end.
        const int channel = random.nextInt ({1, 15});
        const int note = random.nextInt (128);
        const int position = random.nextInt (blockSize);
        const juce::MidiMessage messages[] = {juce::MidiMessage::noteOff (channel, note),
                                              juce::MidiMessage::noteOn (channel, note, (juce::uint8) 0),
                                              juce::MidiMessage::controllerEvent (channel, random.nextInt (120), 64),
                                              juce::MidiMessage::allNotesOff (channel),
                                              juce::MidiMessage::pitchWheel (channel, random.nextInt (16384)),
                                              juce::MidiMessage::programChange (channel, random.nextInt (128)),
                                              juce::MidiMessage::channelPressureChange (channel, 90),
                                              juce::MidiMessage::createSysExMessage (sysex, random.nextInt ({9, 40})),
                                              juce::MidiMessage::midiClock()};
        // Picks one of the nine message kinds with equal chance.
        events.push_back ({messages[random.nextInt ((int) std::size (messages))], position});
    }

    // Note 120 ends off and note 121 ends on. The keyboard state gets this right only if events
    // are applied in position order, whatever their order in the list.
    events.push_back ({juce::MidiMessage::noteOn (15, 120, 1.0f), 10});
    events.push_back ({juce::MidiMessage::noteOff (15, 120), blockSize - 12});
    events.push_back ({juce::MidiMessage::noteOff (15, 121), 10});
    events.push_back ({juce::MidiMessage::noteOn (15, 121, 1.0f), blockSize - 12});
    events.push_back ({juce::MidiMessage::noteOn (16, 127, 1.0f), blockSize - 1});
    return events;
}

// However many events a host sends, they are handled in sample order, at one position in
// the host's order and before the editor's notes, and the keyboard state notes them all.
TEST_F (Block, FloodsOfHostEventsAreHandledInOrder)
{
    // At sample 0 the host plays pad 0, silences it and plays pad 7; the editor's note
    // (pad 2) comes after all three. At sample 300 the host plays pad 10.
    const std::vector<Event> playing{{noteOn (36), 0}, {controller (120), 0}, {noteOn (45), 0}, {noteOn (49), 300}};

    // The reference player is built without the noise; its output, counts and voices are what
    // every flood must reproduce exactly.
    Player reference;
    reference.prepare();
    reference.p.keyboardState.noteOn (10, 38, 0.5f);
    const auto expected = reference.process (playing);

    std::vector<int> activePads;

    for (const auto& voice : Inspector::engine (reference.p).voices)
        if (voice.active)
            activePads.push_back (voice.pad);

    std::sort (activePads.begin(), activePads.end());
    // Pad 0 is gone because CC 120 at sample 0 follows it. Pad 7, which comes after the CC,
    // survives, and so does the editor's pad 2, which is applied after all host events at that
    // position.
    ASSERT_EQ (activePads, (std::vector<int>{2, 7, 10}));

    juce::Random random (120);

    // Both floods share one Random, so the 20000-event flood draws a different noise set from the
    // 3000-event one.
    for (int flood : {3000, 20000})
    {
        Player block;
        block.prepare();
        block.p.keyboardState.noteOn (10, 38, 0.5f);

        auto events = playing;
        const auto noise = eventsThatPlayNothing (flood, random);
        events.insert (events.end(), noise.begin(), noise.end());

        const auto out = block.process (events);

        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ (out[i], expected[i]) << flood << " events, sample " << i;

        for (int pad = 0; pad < drum::numPads; ++pad)
            EXPECT_EQ (block.count (pad), reference.count (pad)) << flood << " events, pad " << pad;

        EXPECT_EQ (block.activeVoices(), 3) << flood << " events";
        EXPECT_FALSE (block.p.keyboardState.isNoteOn (15, 120)) << flood << " events";
        EXPECT_TRUE (block.p.keyboardState.isNoteOn (15, 121)) << flood << " events";
        EXPECT_TRUE (block.p.keyboardState.isNoteOn (16, 127)) << flood << " events";
    }
}

TEST_F (Block, BlockLongerThanAnnouncedIsProcessedAndTheRoomBufferKeepsItsSize)
{
    prepare();
    // A block of 2000 samples, four times the announced size, still places its hit at sample 1500.
    const auto out = process ({{noteOn (36), 1500}}, 2000);

    EXPECT_EQ (Inspector::roomBuffer (p).getNumSamples(), 2000);
    expectSilent (out, 0, 1500);
    EXPECT_GT (peak (out, 1500, 2000), 0.0f);

    process ({}, 64);
    // A later, smaller block does not shrink the room buffer back.
    EXPECT_EQ (Inspector::roomBuffer (p).getNumSamples(), 2000);
}

// With no channels there is no audio to write, but the MIDI is still consumed.
TEST_F (Block, BufferWithoutChannelsConsumesTheMidi)
{
    prepare();
    juce::AudioBuffer<float> none (0, blockSize);
    midi.addEvent (noteOn (36), 0);
    p.processBlock (none, midi);
    EXPECT_TRUE (midi.isEmpty());
}

TEST_F (Block, ProcessingBeforePrepareIsSafe)
{
    // prepareToPlay is never called here, yet the output is finite and within unity and the hit is
    // counted.
    const auto out = process ({{noteOn (36), 0}}, 128);

    for (float s : out)
        ASSERT_TRUE (std::isfinite (s) && std::abs (s) <= 1.0f);

    EXPECT_EQ (count (0), 1);
}

TEST_F (Block, GainRampSpansBlocks)
{
    struct Case
    {
        double rate;
        int steps;
    };

    // Each case's step count is 20 ms at its rate: 960 at 48 kHz, 882 at 44.1 kHz, 80 at 4 kHz.
    for (const auto& c : {Case{48000.0, 960}, Case{44100.0, 882}, Case{4000.0, 80}})
    {
        RumbeloProcessor processor;
        processor.prepareToPlay (c.rate, 256);
        juce::AudioBuffer<float> out (2, 256);
        juce::MidiBuffer none;
        // A first block before the change lets the ramp start from unity.
        processor.processBlock (out, none);

        setRaw (processor, "gain", -6.0f);
        auto& gain = Inspector::outputGain (processor);
        const float target = juce::Decibels::decibelsToGain (-6.0f);
        int done = 0;

        // Only blocks that end before the ramp does are checked mid-ramp. At 4 kHz, 80 steps fit
        // in one block, so the loop does not run. At 48 kHz, after 256 samples, the expected gain
        // is 1 + (target - 1) · 256/960.
        while (done + 256 < c.steps)
        {
            processor.processBlock (out, none);
            done += 256;
            ASSERT_TRUE (gain.isSmoothing()) << c.rate << " after " << done;
            EXPECT_NEAR (gain.getCurrentValue(), 1.0f + (target - 1.0f) * (float) done / (float) c.steps, 1.0e-4f);
        }

        // The block that crosses the ramp's end must land exactly on the target and stop
        // smoothing.
        processor.processBlock (out, none);
        EXPECT_FALSE (gain.isSmoothing()) << c.rate;
        EXPECT_EQ (gain.getCurrentValue(), target);
    }
}
