/*
 * Checks that Voice::renderMono, the batched mono path, reproduces per-sample renderSample output
 * exactly, and that waveforms::wrapOnce agrees with frac. Each case starts one voice and copies
 * it. The copy renders sample by sample to build the expected mono and pitch buffers. The original
 * renders in fixed-size chunks and is compared bit for bit, along with its final state and the
 * untouched tail of the buffer. A chunk that returns fewer samples than asked marks the voice's
 * end, so the chunk loop stops there.
 */
#include "engine/Voice.h"
#include "engine/Waveforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using drum::PadSound;
using drum::Voice;

namespace
{
// Reinterprets a float as its raw bits, so two values compare equal only when every bit matches;
// float == would treat +0 and -0 as equal.
uint32_t bits (float f)
{
    uint32_t b;
    std::memcpy (&b, &f, sizeof b);
    return b;
}

// One configuration: a label used in failure messages, the sound to start, and the chunk size.
struct MonoCase
{
    const char* name;
    PadSound sound;
    int chunk; // samples asked for per renderMono call
};

// The same metal sound runs once in full 96000-sample blocks and once in odd 997-sample chunks, so
// chunk boundaries cannot change the result. The crackle case asks for one sample per call while
// an attack ramp is running.
std::vector<MonoCase> monoCases()
{
    PadSound sine;
    sine.pitchEnv = 24.0f;
    sine.pan = -0.7f;

    PadSound metal;
    metal.noiseType = 1;
    metal.noise = 1.0f;
    metal.noiseDecay = 3.0f;
    metal.click = 1.0f;
    metal.fm = 1.0f;
    metal.ring = 1.0f;
    metal.mix = 0.5f;
    metal.wave1 = 2;
    metal.wave2 = 3;
    metal.drive = 1.0f;
    metal.filterType = 1;
    metal.filterEnv = 1.0f;
    metal.decay = 5.0f;

    PadSound crackle;
    crackle.oscLevel = 0.0f;
    crackle.noiseType = 2;
    crackle.noise = 0.8f;
    crackle.attack = 0.01f;
    crackle.filterType = 2;

    PadSound clap;
    clap.oscLevel = 0.0f;
    clap.noiseType = 3;
    clap.noise = 1.0f;
    clap.noiseColour = 0.8f;
    clap.pan = 1.0f;

    return {{"sine with pitch sweep", sine, 96000},
            {"every source at its longest", metal, 96000},
            {"every source in odd chunks", metal, 997},
            {"crackle behind an attack ramp", crackle, 1},
            {"clap", clap, 64}};
}
} // namespace

// The display renders through renderMono: it must give the very bits of renderSample's
// (left + right) * 0.5 and currentFreq, end on the same sample and leave the same state.
TEST (VoiceRenderMono, MatchesRenderSampleBitForBit)
{
    // Upper bound on samples per case and size of the output buffers; a voice still active after
    // this many samples is compared over the cap only.
    constexpr int cap = 96000;

    for (const auto& c : monoCases())
    {
        Voice mono;
        mono.sampleRate = 32000.0f;
        // Pad 3, full velocity, no transposition, fixed seed. Copying after start gives the
        // reference voice an identical state, including its random generator.
        mono.start (3, c.sound, 1.0f, 0.0f, 0x51F15Eu, 1u);
        Voice plain = mono;

        std::vector<float> expectedMono, expectedPitch;

        // Reference run: one renderSample per sample until the voice ends or the cap is reached,
        // recording the stereo average and the frequency after each step.
        while (plain.active && (int) expectedMono.size() < cap)
        {
            float l, r, s;
            plain.renderSample (l, r, s);
            expectedMono.push_back ((l + r) * 0.5f);
            expectedPitch.push_back (plain.currentFreq);
        }

        // Filled with a sentinel so any write past the returned count can be detected below.
        std::vector<float> out (cap, -9.0f), pitch (cap, -9.0f);
        int written = 0;

        while (written < cap)
        {
            // Each call asks for at most the remaining room; n is the number of samples actually
            // written.
            const int n = mono.renderMono (out.data() + written, pitch.data() + written, std::min (c.chunk, cap - written));
            written += n;

            // A short count means the voice ended within this call; with chunk 1 the loop stops on
            // the call that returns 0.
            if (n < c.chunk)
                break;
        }

        // Equal lengths show renderMono stops on the same sample on which renderSample clears
        // active.
        ASSERT_EQ ((size_t) written, expectedMono.size()) << c.name;
        EXPECT_EQ (mono.active, plain.active) << c.name;
        // Filter integrator and noise generator state carry into the next hit's behaviour, so both
        // paths must have advanced them identically.
        EXPECT_EQ (bits (mono.svfIc1), bits (plain.svfIc1)) << c.name;
        EXPECT_EQ (mono.rng, plain.rng) << c.name;

        for (int i = 0; i < written; ++i)
        {
            ASSERT_EQ (bits (out[(size_t) i]), bits (expectedMono[(size_t) i])) << c.name << " sample " << i;
            ASSERT_EQ (bits (pitch[(size_t) i]), bits (expectedPitch[(size_t) i])) << c.name << " sample " << i;
        }

        // Nothing beyond the last written sample is touched.
        if (written < cap)
            EXPECT_EQ (out[(size_t) written], -9.0f) << c.name;
    }
}

// A voice that has already ended writes nothing.
TEST (VoiceRenderMono, InactiveVoiceWritesNothing)
{
    Voice v;
    v.active = false;
    float out = -9.0f, pitch = -9.0f;
    // With active false, the call returns 0 and neither buffer is written.
    EXPECT_EQ (v.renderMono (&out, &pitch, 1), 0);
    EXPECT_EQ (out, -9.0f);
    EXPECT_EQ (pitch, -9.0f);
}

// The phase wrap skips the floor; from 0 up to 2 it must give frac's bits, the largest phase
// below 1 plus an increment included.
TEST (Waveforms, WrapOnceIsFracBelowTwo)
{
    const auto check = [] (float x)
    {
        // Bit comparison requires wrapOnce to match frac exactly, including the sign of zero.
        ASSERT_EQ (bits (drum::waveforms::wrapOnce (x)), bits (drum::waveforms::frac (x))) << x;
    };

    // Hand-picked edges: zero, the smallest subnormal, the largest float below 1, exactly 1, just
    // above 1, and just below 2.
    for (const float x : {0.0f, 0x1p-149f, 0.5f, 0.99999994f, 1.0f, 1.0000001f, 1.4499999f, 1.5f, 1.9999999f})
        check (x);

    // Positive floats order the same way as their bit patterns, so stepping the bits by 1021
    // samples every exponent from subnormals up to just below 2.0.
    for (uint32_t b = 0; b < bits (2.0f); b += 1021)
    {
        float x;
        std::memcpy (&x, &b, sizeof x);
        check (x);
    }

    // A NaN input must stay NaN rather than wrap to a number.
    EXPECT_TRUE (std::isnan (drum::waveforms::wrapOnce (std::nanf (""))));
}
