#include "ProcessorInspector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Inspector = RumbeloProcessorInspector;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int n = 512;

// The output stage for one sample: gain factor g, room and dry signal.
float outputSample (float g, float room, float dry)
{
    return std::tanh (g * 0.6f * (room + dry));
}

/** What one block must give, computed from a copy of the processor's engine, a reverb of
    its own set up the same way and the output formula: the voices' sum plus the room,
    scaled by gain × 0.6 and soft-limited by tanh. */
struct ReferenceBlock
{
    std::vector<float> left, right;

    ReferenceBlock (drum::Engine engine, double rate, int note, int position, float roomSize, int numChannels, float gainFactor)
    {
        std::vector<float> dryL ((size_t) n), dryR ((size_t) n), roomL ((size_t) n), roomR ((size_t) n);
        engine.render (dryL.data(), dryR.data(), roomL.data(), position);
        engine.noteOn (note, 1.0f);
        engine.render (dryL.data() + position, dryR.data() + position, roomL.data() + position, n - position);
        roomR = roomL;

        juce::Reverb reverb;
        reverb.setSampleRate (rate);
        reverb.reset();
        juce::Reverb::Parameters room;
        room.roomSize = roomSize * 0.65f + 0.3f;
        room.damping = 0.45f;
        room.wetLevel = 0.9f;
        room.dryLevel = 0.0f;
        room.width = 1.0f;
        room.freezeMode = 0.0f;
        reverb.setParameters (room);
        reverb.processStereo (roomL.data(), roomR.data(), n);

        for (size_t i = 0; i < (size_t) n; ++i)
        {
            if (numChannels > 1)
            {
                left.push_back (outputSample (gainFactor, roomL[i], dryL[i]));
                right.push_back (outputSample (gainFactor, roomR[i], dryR[i]));
            }
            else
            {
                const float mono = (dryL[i] + dryR[i]) * 0.5f;
                left.push_back (outputSample (gainFactor, (roomL[i] + roomR[i]) * 0.5f, mono));
            }
        }
    }
};
} // namespace

// The voices at the device rate (at least 8 kHz), the room at the device rate itself, and
// the gain that "gain" had at preparation, with no ramp from 0.
TEST (OutputStage, StereoAndMonoMatchTheReferenceBitForBit)
{
    struct Case
    {
        double rate;
        int channels;
        float gainDb;
    };

    const Case cases[] = {{48000.0, 2, 0.0f}, {48000.0, 1, 0.0f}, {44100.0, 2, -6.0f}, {4000.0, 2, 0.0f}, {4000.0, 1, 3.0f}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, " + juce::String (c.channels) + " channels");
        RumbeloProcessor p;
        setRaw (p, "roomSize", 0.8f);
        setRaw (p, "gain", c.gainDb);
        setRaw (p, "p3_room", 1.0f);
        setRaw (p, "p3_pan", -0.7f); // unequal sides, so that the mono fold matters
        p.prepareToPlay (c.rate, n);

        const ReferenceBlock expected (Inspector::engine (p), c.rate, 38, 64, 0.8f, c.channels, juce::Decibels::decibelsToGain (c.gainDb));

        juce::AudioBuffer<float> buffer (c.channels, n);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (10, 38, (juce::uint8) 127), 64);
        p.processBlock (buffer, midi);

        for (int i = 0; i < n; ++i)
        {
            ASSERT_EQ (buffer.getSample (0, i), expected.left[(size_t) i]) << "sample " << i;

            if (c.channels > 1)
            {
                ASSERT_EQ (buffer.getSample (1, i), expected.right[(size_t) i]) << "sample " << i;
            }
        }

        EXPECT_GT (buffer.getMagnitude (0, 64, n - 64), 0.01f);
    }
}

// Ties the reference, which the processor matches bit for bit, to the designed level: at
// 0 dB a full-scale dry sample with no room comes out at tanh(0.6).
TEST (OutputStage, FullScaleDrySampleGivesTanhOfPointSix)
{
    EXPECT_NEAR (outputSample (1.0f, 0.0f, 1.0f), 0.5370f, 0.00005f);
    EXPECT_NEAR (outputSample (1.0f, 0.0f, -1.0f), -0.5370f, 0.00005f);
    EXPECT_NEAR (outputSample (juce::Decibels::decibelsToGain (6.0f), 0.0f, 1000.0f), 1.0f, 1.0e-6f);
}

TEST (OutputStage, ExtraChannelsStaySilent)
{
    RumbeloProcessor p;
    p.prepareToPlay (sampleRate, n);
    juce::AudioBuffer<float> buffer (4, n);

    for (int ch = 0; ch < 4; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5f, n);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 127), 0);
    p.processBlock (buffer, midi);

    EXPECT_GT (buffer.getMagnitude (0, 0, n), 0.0f);
    EXPECT_EQ (buffer.getMagnitude (2, 0, n), 0.0f);
    EXPECT_EQ (buffer.getMagnitude (3, 0, n), 0.0f);
}
