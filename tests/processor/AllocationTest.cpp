/*
 * Checks that the processor's audio callback never allocates once prepared, and that its output
 * stays finite and within unity for any MIDI. Each test does all of its set-up first: it fills the
 * MIDI, posts editor notes and changes parameters. Only then does it create a
 * ScopedAllocationCounter, right before processBlock, and read the count right after, so only that
 * call's allocations on the test thread are counted. The first test proves the counter sees both
 * malloc and new[], so a count of zero elsewhere is meaningful. The allocation tests skip when the
 * counter is unavailable.
 */
#include "AllocationCounter.h"
#include "MidiStorm.h"
#include "ProcessorInspector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;
// The size handed to prepareToPlay; the blocks below range from 0 up to this size, never beyond.
constexpr int announcedBlock = 512;

// The editor's notes arrive through the keyboard state, posted on another thread;
// posting them allocates there, not in the block.
void postEditorNotes (RumbeloProcessor& p, juce::Random& random)
{
    // Forty note-on/note-off pairs on channel 10, with notes from 30 to 99 and random velocities;
    // each note is released at once, so the keyboard state ends every call with these notes off.
    for (int i = 0; i < 40; ++i)
    {
        const int note = random.nextInt ({30, 100});
        p.keyboardState.noteOn (10, note, random.nextFloat());
        p.keyboardState.noteOff (10, note, 0.0f);
    }
}
} // namespace

// Both roads to the heap must be seen: JUCE's containers use malloc, its strings new[].
TEST (Allocation, CounterSeesHeapAllocations)
{
    if (! ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "the sanitizer owns the heap";

    {
        ScopedAllocationCounter counter;
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 36, 1.0f), 0);
        EXPECT_GE (counter.getCount(), 1u);
    }

    {
        ScopedAllocationCounter counter;
        const auto text = juce::String::repeatedString ("ab", 100);
        EXPECT_GE (counter.getCount(), 1u);
        EXPECT_EQ (text.length(), 200);
    }
}

// Once prepared, no block up to the announced size allocates, whatever its MIDI holds.
TEST (Allocation, ProcessBlockAllocatesNothing)
{
    if (! ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "the sanitizer owns the heap";

    RumbeloProcessor p;
    p.prepareToPlay (sampleRate, announcedBlock);

    juce::Random random (20261214);
    juce::AudioBuffer<float> stereo (2, announcedBlock);
    juce::AudioBuffer<float> mono (1, announcedBlock);
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);

    for (int round = 0; round < 200; ++round)
    {
        // Every seventh round (0, 7, 14, …) gets an empty block; the others get 1 to 512 samples.
        // Round 21, for example, is empty and, being a multiple of 3, also mono.
        const int n = round % 7 == 0 ? 0 : random.nextInt ({1, announcedBlock + 1});
        auto& buffer = round % 3 == 0 ? mono : stereo;
        // Shares the full-size buffer's channel memory and exposes only its first n samples, so
        // the block length varies without resizing anything.
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), n);

        fillMidiStorm (midi, random, n, random.nextInt ({0, 300}));
        postEditorNotes (p, random);

        if (round % 5 == 0)
            setRaw (p, "gain", random.nextFloat() * 30.0f - 24.0f);

        if (round % 4 == 0)
            setRaw (p, "roomSize", random.nextFloat());

        // Created after all set-up, so the count covers processBlock alone.
        ScopedAllocationCounter counter;
        p.processBlock (view, midi);
        ASSERT_EQ (counter.getCount(), 0u) << "round " << round << ", " << n << " samples";
    }
}

// A host may send any number of events in a block of the announced size, sysex among them,
// while the editor posts notes; none of it may make the block allocate.
TEST (Allocation, FloodsOfHostMidiAllocateNothing)
{
    if (! ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "the sanitizer owns the heap";

    // One host burst: how many events, how long the block is, and whether editor notes are also
    // waiting.
    struct Flood
    {
        int events;
        int samples;
        bool editorNotes;
    };

    RumbeloProcessor p;
    p.prepareToPlay (sampleRate, announcedBlock);
    juce::Random random (4000);
    juce::AudioBuffer<float> buffer (2, announcedBlock);
    juce::MidiBuffer midi;

    // The cases include 20000 events in a block of zero samples, so handling events must not
    // allocate even when no audio is rendered.
    for (const auto flood : {Flood{4000, announcedBlock, false}, Flood{4000, 16, true},
                             Flood{20000, announcedBlock, true}, Flood{20000, 0, false}})
    {
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, flood.samples);
        fillMidiStorm (midi, random, flood.samples, flood.events);

        if (flood.editorNotes)
            postEditorNotes (p, random);

        ScopedAllocationCounter counter;
        p.processBlock (view, midi);
        // EXPECT rather than ASSERT, so every flood that allocates is reported.
        EXPECT_EQ (counter.getCount(), 0u) << flood.events << " events in " << flood.samples << " samples";
    }
}

TEST (Robustness, AnyMidiGivesFiniteOutputWithinUnity)
{
    RumbeloProcessor p;
    p.prepareToPlay (sampleRate, announcedBlock);

    juce::Random random (77);
    juce::AudioBuffer<float> buffer (2, announcedBlock);
    juce::MidiBuffer midi;

    for (int round = 0; round < 300; ++round)
    {
        const int n = random.nextInt ({0, announcedBlock + 1});
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), round % 2 == 0 ? 2 : 1, n);
        fillMidiStorm (midi, random, n, random.nextInt ({0, 200}));
        // +6 dB of output gain is set every round, yet every sample must still stay within [-1,
        // 1].
        setRaw (p, "gain", 6.0f);

        p.processBlock (view, midi);
        // processBlock must consume all MIDI it is given.
        EXPECT_TRUE (midi.isEmpty());

        for (int ch = 0; ch < view.getNumChannels(); ++ch)
            for (int i = 0; i < n; ++i)
            {
                const float s = view.getSample (ch, i);
                ASSERT_TRUE (std::isfinite (s)) << "round " << round;
                ASSERT_LE (std::abs (s), 1.0f) << "round " << round;
            }
    }
}
