/*
 * Checks per-sample rendering of a Voice. Covered are the oscillator and polyBLEP helpers,
 * frequency limits, the attack ramp, envelope decay and the rules for ending a voice, the choke
 * fade, filter outputs, and the four noise sources with their random-number stepping. A randomized
 * sweep then hunts for non-finite or runaway output. Helpers start a voice with a chosen rate,
 * transposition and seed, call renderSample, and read the voice's public state after each step.
 * Many assertions use exact float equality, so reordering arithmetic inside Voice can break them
 * even when the sound barely changes.
 */
#include "engine/Voice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using drum::PadSound;
using drum::Voice;

namespace
{

// One rendered frame: the stereo output plus the send output; with probeSound the send equals the
// filter output.
struct Out
{
    float left = 0.0f, right = 0.0f, send = 0.0f;
};

// Renders a single sample and returns its three outputs; the voice's state advances as a side
// effect.
Out renderOne (Voice& v)
{
    Out o;
    v.renderSample (o.left, o.right, o.send);
    return o;
}

// Renders until the voice ends; returns how many samples it wrote, or -1 if it outlived the limit.
long renderToEnd (Voice& v, long limit)
{
    // n starts at 1, so the sample that clears active is included in the count; a limit of 0
    // returns -1 at once.
    for (long n = 1; n <= limit; ++n)
    {
        renderOne (v);
        if (! v.active)
            return n;
    }

    return -1;
}

// Defaults are 48 kHz, no transposition, seed 1, full velocity, pad 0 and serial 1. The sample
// rate is set before start because start derives the coefficients from it.
Voice started (const PadSound& sound, float sampleRate = 48000.0f, float semitones = 0.0f, uint32_t seed = 1u)
{
    Voice v;
    v.sampleRate = sampleRate;
    v.start (0, sound, 1.0f, semitones, seed, 1u);
    return v;
}

// A sound whose send is exactly its filter output: 0 dB, no velocity sensitivity, full room.
PadSound probeSound()
{
    PadSound s;
    s.level = 0.0f;
    s.velocity = 0.0f;
    s.room = 1.0f;
    return s;
}

// Turns off the oscillator, noise and click levels; with none of them on, the voice ends on its
// first sample unless an attack ramp is running.
PadSound silentSound()
{
    PadSound s;
    s.oscLevel = 0.0f;
    s.noise = 0.0f;
    s.click = 0.0f;
    return s;
}

// Mirror of the 13/17/5 xorshift step, so tests can predict rng after a known number of noise
// steps.
uint32_t xorshift (uint32_t x)
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

} // namespace

// polyBlep is -1 exactly at the step and 0 from dt onwards. It is 0 up to 1 - dt and rises to 1 at
// phase 1. At the half-way points dt/2 and 1 - dt/2 it is -0.25 and +0.25.
TEST (PolyBlep, CorrectionAroundTheStep)
{
    const float dt = 0.01f;
    EXPECT_EQ (drum::polyBlep (0.0f, dt), -1.0f);
    EXPECT_EQ (drum::polyBlep (dt / 2.0f, dt), -0.25f);
    // 1 - dt/2 is not exact in float, hence the tolerance here and at phase 1.
    EXPECT_NEAR (drum::polyBlep (1.0f - dt / 2.0f, dt), 0.25f, 1.0e-5f);
    EXPECT_EQ (drum::polyBlep (dt, dt), 0.0f);
    EXPECT_EQ (drum::polyBlep (0.5f, dt), 0.0f);
    EXPECT_EQ (drum::polyBlep (1.0f - dt, dt), 0.0f);
    EXPECT_NEAR (drum::polyBlep (1.0f, dt), 1.0f, 1.0e-6f);
}

// Every wave is 0 at phase 0, so a hit that resets its phases begins without a jump. Wave 2 rises
// as 2 × phase through the first half (0.25 gives 0.5, 0.4 gives 0.8). Waves 0, 1 and 3 reach ±1
// at the quarter points.
TEST (Oscillator, WaveformsStartInPhase)
{
    const float dt = 0.001f;
    const struct
    {
        int wave;
        float phase;
        float value;
    } cases[] = {
        {0, 0.0f, 0.0f},
        {0, 0.25f, 1.0f},
        {0, 0.75f, -1.0f},
        {1, 0.0f, 0.0f},
        {1, 0.25f, 1.0f},
        {1, 0.5f, 0.0f},
        {1, 0.75f, -1.0f},
        {2, 0.0f, 0.0f},
        {2, 0.25f, 0.5f},
        {2, 0.75f, -0.5f},
        {2, 0.4f, 0.8f},
        {3, 0.0f, 0.0f},
        {3, 0.25f, 1.0f},
        {3, 0.75f, -1.0f},
        {3, 0.5f, 0.0f},
        // Unknown waveforms are silent.
        {4, 0.25f, 0.0f},
        {-1, 0.25f, 0.0f},
        {1000, 0.75f, 0.0f},
    };

    for (const auto& c : cases)
        EXPECT_NEAR (drum::oscillatorSample (c.wave, c.phase, dt), c.value, 2.0e-6f) << c.wave << " at " << c.phase;
}

// Default sound: the pitch stays at 200 Hz, and the voice ends after about 14400 samples, which is
// the 0.3 s default decay at 48 kHz. By then the amplitude is at 1e-4 or below and the filter
// states have drained.
TEST (VoiceRender, BasicSoundEndsAfterItsDecay)
{
    auto v = started (PadSound());
    long n = 0;

    // The cap of 20000 keeps a voice that never ends from hanging the test.
    while (v.active && n < 20000)
    {
        renderOne (v);
        ++n;
        ASSERT_EQ (v.currentFreq, 200.0f);
    }

    EXPECT_NEAR (n, 14400, 2);
    EXPECT_LE (v.ampEnv, 0.0001f);
    EXPECT_LE (std::abs (v.svfIc1) + std::abs (v.svfIc2), 0.001f);
}

TEST (VoiceRender, PitchEnvelopeFallsToThePitch)
{
    PadSound s;
    s.pitchEnv = 12.0f;
    auto v = started (s);
    renderOne (v);
    // The first sample already applies one envelope step, so an octave envelope gives 200 ×
    // 2^pitchCoef rather than the full 400 Hz. The frequency then falls monotonically towards 200
    // Hz.
    EXPECT_FLOAT_EQ (v.currentFreq, 200.0f * std::exp2 (v.pitchCoef));
    EXPECT_LT (v.currentFreq, 400.0f);

    float previous = v.currentFreq;
    for (int i = 0; i < 48000; ++i)
    {
        renderOne (v);
        ASSERT_LE (v.currentFreq, previous);
        previous = v.currentFreq;
    }
    EXPECT_NEAR (v.currentFreq, 200.0f, 0.01f);
}

TEST (VoiceRender, FrequenciesStayBetweenOneHertzAndTheLimit)
{
    const struct
    {
        float pitch, pitchEnv, semitones, detune, sampleRate;
        // f1 is currentFreq after one sample. dt2 is phase2 after one sample, which is oscillator
        // 2's per-sample increment because phases start at 0.
        float f1, dt2;
    } cases[] = {
        {5000.0f, 0.0f, 24.0f, 0.0f, 48000.0f, 20000.0f, 20000.0f / 48000.0f},
        {5000.0f, 48.0f, 0.0f, 0.0f, 48000.0f, 21600.0f, 0.45f},
        {5000.0f, 0.0f, 0.0f, 0.0f, 8000.0f, 3600.0f, 0.45f},
        {5000.0f, 0.0f, 12.0f, 24.0f, 48000.0f, 10000.0f, 0.45f},
        {20.0f, 0.0f, -60.0f, 0.0f, 48000.0f, 1.0f, 1.0f / 48000.0f},
        {20.0f, 0.0f, -60.0f, -24.0f, 48000.0f, 1.0f, 1.0f / 48000.0f},
        {200.0f, 0.0f, 0.0f, -24.0f, 48000.0f, 200.0f, 50.0f / 48000.0f},
    };

    // Upper limit 0.45 × sample rate, lower 1 Hz, with oscillator 2 limited separately. 5000 Hz up
    // two octaves is 20000, below the 21600 limit. A 4-octave envelope is held at 21600 Hz, and at
    // 8 kHz the limit is 3600 Hz. 10000 Hz detuned two octaves up holds oscillator 2 at 0.45 per
    // sample. 20 Hz down 60 semitones (0.625 Hz) becomes 1 Hz, and 200 Hz detuned down 24 gives 50
    // Hz.
    for (const auto& c : cases)
    {
        PadSound s;
        s.pitch = c.pitch;
        s.pitchEnv = c.pitchEnv;
        s.detune = c.detune;
        auto v = started (s, c.sampleRate, c.semitones);
        renderOne (v);
        EXPECT_EQ (v.currentFreq, c.f1) << c.pitch << " Hz + " << c.semitones;
        EXPECT_FLOAT_EQ (v.phase2, c.dt2) << c.pitch << " Hz + " << c.semitones;
    }

    // A sample rate below 2.2 Hz makes the limits cross: the upper one wins.
    auto tiny = started (PadSound(), 2.0f);
    renderOne (tiny);
    EXPECT_EQ (tiny.currentFreq, 0.9f);
}

TEST (VoiceRender, AttackRampHoldsTheEnvelopesAndKeepsTheVoiceAlive)
{
    PadSound s = probeSound();
    s.attack = 0.1f;
    auto v = started (s);
    // A choke set before the first sample must not end the voice while the ramp runs.
    v.choked = true;

    for (int n = 1; n < 4800; ++n)
    {
        renderOne (v);
        ASSERT_TRUE (v.active) << n;
        ASSERT_EQ (v.ampEnv, 1.0f);
        ASSERT_EQ (v.noiseEnv, 1.0f);
        // A 0.1 s attack at 48 kHz is a 4800-sample ramp: attackLevel climbs by 1/4800 per sample
        // while ampEnv and noiseEnv hold at 1.
        ASSERT_NEAR (v.attackLevel, n / 4800.0f, 1.0e-4f);
    }

    // Choked throughout, the voice ends on the sample that completes the ramp.
    while (v.attackLevel < 1.0f)
    {
        ASSERT_TRUE (v.active);
        renderOne (v);
    }
    EXPECT_FALSE (v.active);
}

TEST (VoiceRender, EnvelopesFallFromTheSampleAfterTheRamp)
{
    PadSound s;
    s.attack = 0.001f; // 48 samples
    auto v = started (s);

    while (v.attackLevel < 1.0f)
    {
        renderOne (v);
        ASSERT_EQ (v.ampEnv, 1.0f);
    }

    // The first sample after attackLevel reaches 1 multiplies each envelope by its coefficient
    // once. Without a ramp, that happens on the very first sample.
    renderOne (v);
    EXPECT_EQ (v.ampEnv, v.ampCoef);
    EXPECT_EQ (v.noiseEnv, v.noiseCoef);

    auto noRamp = started (PadSound());
    renderOne (noRamp);
    EXPECT_EQ (noRamp.ampEnv, noRamp.ampCoef);
}

TEST (VoiceRender, ClickBypassesTheAttackRamp)
{
    PadSound s = silentSound();
    s.click = 0.8f;
    // Filter type 3 passes the signal unfiltered, and velocity sensitivity 0 with full room makes
    // the send the raw click. The ramped copy's equal first sample shows that the attack ramp does
    // not scale the click.
    s.filterType = 3;
    s.velocity = 0.0f;
    s.room = 1.0f;

    PadSound ramped = s;
    ramped.attack = 0.1f;

    auto plain = started (s);
    auto slow = started (ramped);
    const auto a = renderOne (plain);
    const auto b = renderOne (slow);
    EXPECT_EQ (a.send, b.send);

    // A positive pulse between 0.65 and 1.3 times the click level.
    EXPECT_GE (a.send, 0.65f * 0.8f * plain.clickEnv);
    EXPECT_LE (a.send, 1.3f * 0.8f * plain.clickEnv);
}

TEST (VoiceRender, SoundWithoutSourcesEndsAtOnceOrAfterItsRamp)
{
    auto v = started (silentSound());
    const auto o = renderOne (v);
    EXPECT_FALSE (v.active);
    EXPECT_EQ (o.left, 0.0f);
    EXPECT_EQ (o.right, 0.0f);
    EXPECT_EQ (o.send, 0.0f);

    PadSound ramped = silentSound();
    ramped.attack = 0.001f;
    auto r = started (ramped);
    long n = 0;
    // The 1 ms ramp is 48 samples at 48 kHz; the silent voice stays active only until the ramp
    // completes.
    while (r.attackLevel < 1.0f)
    {
        ASSERT_TRUE (r.active);
        renderOne (r);
        ++n;
    }
    EXPECT_FALSE (r.active);
    EXPECT_NEAR (n, 48, 1);
}

TEST (VoiceRender, LongDecayEndsByAge)
{
    PadSound s;
    s.decay = 20.0f;
    auto v = started (s);
    // A 20 s decay would need 960000 samples to fall 80 dB, but the voice stops once age passes 12
    // s, with ampEnv still above 0.001. The count is not exactly 12 × 48000 = 576000 because age
    // is a float sum of 1/sampleRate steps.
    EXPECT_EQ (renderToEnd (v, 600000), 573626);
    EXPECT_GT (v.age, 12.0f);
    EXPECT_GT (v.ampEnv, 0.001f);

    // The age counts whatever the envelopes are, at any rate.
    PadSound ringing;
    ringing.decay = 20.0f;
    ringing.noise = 1.0f;
    ringing.noiseDecay = 3.0f;
    ringing.click = 1.0f;
    auto w = started (ringing, 8000.0f);
    float age = 0.0f;
    long expected = 0;
    // Predicts the ending with the same float accumulation and the same strict "above 12" test, so
    // the count must match exactly.
    while (! (age > 12.0f))
    {
        age += 1.0f / 8000.0f;
        ++expected;
    }
    EXPECT_EQ (renderToEnd (w, 200000), expected);
    EXPECT_GT (w.age, 12.0f);
}

TEST (VoiceRender, ChokeFadesByTheChokeCoefficient)
{
    PadSound s;
    s.decay = 5.0f;
    auto v = started (s);

    for (int i = 0; i < 100; ++i)
        renderOne (v);

    // From here chokeGain is multiplied by chokeCoef once per sample, exactly like the running
    // product, and the voice ends on the first sample below 1e-4. At 48 kHz the 4 ms constant is
    // 192 samples, and 9.21 × 192 ≈ 1768.
    v.choked = true;
    float expected = 1.0f;
    long n = 0;

    while (v.active)
    {
        renderOne (v);
        expected *= v.chokeCoef;
        ++n;
        ASSERT_EQ (v.chokeGain, expected) << n;
        ASSERT_EQ (v.active, expected >= 0.0001f) << n;
    }

    EXPECT_NEAR (n, 1768, 2); // 9.2 time constants of 4 ms
}

TEST (VoiceRender, FilterOutputs)
{
    // Unknown filter types pass the signal unfiltered but keep the states running.
    for (int type : {3, -1, 42})
    {
        PadSound s = probeSound();
        s.wave1 = 1;
        s.filterType = type;
        auto v = started (s);
        for (int i = 0; i < 50; ++i)
        {
            // phase1 is captured before rendering because renderSample advances it. The expected
            // send is wave 1 at that phase times the ampEnv read after the step.
            const float phase = v.phase1;
            const float dt = 200.0f / 48000.0f;
            const auto o = renderOne (v);
            ASSERT_EQ (o.send, drum::oscillatorSample (1, phase, dt) * v.ampEnv) << type;
        }
        // A nonzero integrator state shows the filter kept updating even though the output
        // bypassed it.
        EXPECT_NE (v.svfIc2, 0.0f);
    }

    // The band-pass at no resonance is scaled by sqrt 2 x 1.3.
    PadSound bp = probeSound();
    bp.filterType = 1;
    bp.resonance = 0.0f;
    auto v = started (bp);
    for (int i = 0; i < 200; ++i)
    {
        const float before = v.svfIc1;
        const auto o = renderOne (v);
        // The band-pass value is taken as the mean of the integrator state before and after the
        // step. Tiny values are skipped, where rounding would dominate the ratio.
        const float bandPass = (v.svfIc1 + before) * 0.5f;
        if (std::abs (bandPass) > 1.0e-3f)
            ASSERT_NEAR (o.send / bandPass, 1.8384776f, 1.0e-3f);
    }
}

TEST (VoiceRender, UnknownWaveAndNoiseAreSilent)
{
    PadSound s = probeSound();
    s.wave1 = 4;
    s.wave2 = -2;
    s.noise = 1.0f;
    s.noiseType = 9;
    auto v = started (s);
    // Unknown waves and noise type produce zero output and never step rng. Their nonzero levels
    // still keep the voice alive.
    const uint32_t seed = v.rng;

    for (int i = 0; i < 1000; ++i)
    {
        const auto o = renderOne (v);
        ASSERT_EQ (o.send, 0.0f);
        ASSERT_EQ (o.left, 0.0f);
    }
    EXPECT_EQ (v.rng, seed);
    EXPECT_TRUE (v.active); // the sources count as switched on
}

TEST (Noise, GeneratorStepsPerSource)
{
    const uint32_t one = xorshift (1u);
    EXPECT_EQ (one, 0x42021u);

    PadSound s;
    s.noise = 1.0f;

    // White noise steps once and reads the state as a signed fraction of 2^31.
    s.noiseType = 0;
    auto white = started (s);
    const float out = white.noiseSample();
    EXPECT_EQ (white.rng, one);
    // 270369 is 0x42021, the state after one step from seed 1, read as a signed fraction of 2^31.
    const float w = 270369.0f / 2147483648.0f;
    // noiseLp starts at 0, so after one step it is exactly the white value times the filter
    // coefficient.
    EXPECT_EQ (white.noiseLp, w * white.noiseFilterCoef);
    EXPECT_EQ (out, w - white.noiseLp); // colour 0.5: the high-pass side

    // Metal never steps it.
    s.noiseType = 1;
    auto metal = started (s);
    metal.noiseSample();
    EXPECT_EQ (metal.rng, 1u);

    // Crackle steps twice whenever a new impulse comes, which is always at density 1.
    s.noiseType = 2;
    s.noiseColour = 1.0f;
    // At 100 Hz, the 7680 impulses per second of colour 1 would exceed one per sample, so the
    // density is held at 1 and every sample starts an impulse.
    auto crackle = started (s, 100.0f);
    ASSERT_EQ (crackle.crackleDensity, 1.0f);
    crackle.noiseSample();
    EXPECT_EQ (crackle.rng, xorshift (one));
    EXPECT_NE (crackle.crackle, 0.0f);

    // The click steps once per sample; a source at level 0 does not step it.
    PadSound clickOnly = silentSound();
    clickOnly.click = 0.5f;
    auto click = started (clickOnly);
    // One rendered sample of a click-only voice advances rng by exactly one step.
    renderOne (click);
    EXPECT_EQ (click.rng, one);

    auto quiet = started (probeSound());
    renderOne (quiet);
    EXPECT_EQ (quiet.rng, 1u);
}

TEST (Noise, ColourChoosesLowOrHighPassAsStored)
{
    const struct
    {
        float colour;
        bool lowPass;
    } cases[] = {{0.0f, true}, {0.4999f, true}, {-2.0f, true}, {0.5f, false}, {1.0f, false}, {3.0f, false}};

    for (const auto& c : cases)
    {
        PadSound s;
        s.noise = 1.0f;
        s.noiseColour = c.colour;
        // Colour below 0.5 outputs the one-pole low-pass, and 0.5 or above outputs the residue
        // white - noiseLp; out-of-range colours follow the same split.
        auto v = started (s, 48000.0f, 0.0f, 0xC37D6E4Au);
        for (int i = 0; i < 20; ++i)
        {
            const float lpBefore = v.noiseLp;
            const float out = v.noiseSample();
            // The white value is rebuilt from rng after the call, so noiseSample steps rng before
            // reading it.
            const float white = static_cast<float> (static_cast<int32_t> (v.rng)) * 0x1p-31f;
            ASSERT_EQ (v.noiseLp, lpBefore + (white - lpBefore) * v.noiseFilterCoef);
            ASSERT_EQ (out, c.lowPass ? v.noiseLp : white - v.noiseLp) << c.colour;
        }
    }
}

TEST (Noise, SeedsMakeHitsDifferAndRepeatable)
{
    PadSound s;
    s.noise = 1.0f;
    s.click = 0.3f;

    auto a = started (s, 48000.0f, 0.0f, 0xC37D6E4Au);
    auto b = started (s, 48000.0f, 0.0f, 0xC37D6E4Au);
    auto c = started (s, 48000.0f, 0.0f, 0x61B4E803u);
    int differences = 0;

    // The same seed must give identical samples. A different seed must differ on more than 250 of
    // 256 samples.
    for (int i = 0; i < 256; ++i)
    {
        const auto oa = renderOne (a);
        const auto ob = renderOne (b);
        const auto oc = renderOne (c);
        ASSERT_EQ (oa.left, ob.left);
        ASSERT_EQ (oa.send, ob.send);
        differences += oa.left != oc.left ? 1 : 0;
    }

    EXPECT_GT (differences, 250);
}

TEST (Noise, ClapBurstsEvery10Point3Milliseconds)
{
    PadSound s;
    s.noise = 1.0f;
    s.noiseColour = 0.7f;
    auto white = started (s);
    s.noiseType = 3;
    auto clap = started (s);

    // Both voices share seed 1 and colour and are given the same age, so the ratio isolates the
    // clap's gain over plain white noise.
    const auto factorAt = [&] (float age)
    {
        white.age = clap.age = age;
        const float plain = white.noiseSample();
        return clap.noiseSample() / plain;
    };

    // Bursts start at 0, 10.3, 20.6 and 30.9 ms, each a 1.5× gain decaying with a 2.8 ms time
    // constant. Just before 10.3 ms the gain is 1.5 × e^-3.68, and from 31 ms it stays 1.
    EXPECT_FLOAT_EQ (factorAt (1.0f / 48000.0f), 1.5f * std::exp (-1.0f / 48000.0f / 0.0028f));
    EXPECT_NEAR (factorAt (0.0102999f), 1.5f * std::exp (-3.68f), 1.0e-3f);
    EXPECT_EQ (factorAt (0.0103f), 1.5f);
    EXPECT_NEAR (factorAt (0.0206f), 1.5f, 1.0e-3f);
    EXPECT_NEAR (factorAt (0.03095f), 1.5f * std::exp (-0.05f / 2.8f), 1.0e-2f);
    EXPECT_EQ (factorAt (0.031f), 1.0f);
    EXPECT_EQ (factorAt (0.5f), 1.0f);
}

TEST (Noise, MetalIncrementsStayBelowTheLimit)
{
    PadSound s;
    s.noise = 1.0f;
    s.noiseType = 1;
    s.noiseColour = 1.0f;
    const float hz[6] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};

    auto v = started (s, 8000.0f);
    v.noiseSample();
    // After one call from phase 0, each metalPhase equals its increment 2 × hz / sampleRate; the 2
    // is metalScale at colour 1.
    EXPECT_FLOAT_EQ (v.metalPhase[5], 0.2f); // 800 Hz an octave up
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (v.metalPhase[i], 2.0f * hz[i] * (1.0f / 8000.0f)) << i;

    // At 2 kHz the upper squares would pass Nyquist and are held at 0.45 per sample.
    auto slow = started (s, 2000.0f);
    slow.noiseSample();
    EXPECT_EQ (slow.metalPhase[0], 2.0f * hz[0] * (1.0f / 2000.0f));
    EXPECT_EQ (slow.metalPhase[5], 0.45f);
    EXPECT_EQ (slow.metalPhase[3], 0.45f);

    // The output is a high-passed mix: no offset builds up.
    double sum = 0.0;
    for (int i = 0; i < 48000; ++i)
        sum += v.noiseSample();
    EXPECT_NEAR (sum / 48000.0, 0.0, 0.01);
}

TEST (VoiceRender, NoNaNAnywhereInTheParameterRanges)
{
    std::mt19937 random (1234);
    const auto uniform = [&] (float lo, float hi)
    { return std::uniform_real_distribution<float> (lo, hi) (random); };
    const auto pick = [&] (float lo, float hi)
    {
        // Half the draws land exactly on a range end and the rest are uniform, so the edges of
        // every parameter get tested often.
        const int corner = std::uniform_int_distribution<int> (0, 3) (random);
        return corner == 0 ? lo : corner == 1 ? hi
                                              : uniform (lo, hi);
    };
    const float rates[] = {8000.0f, 22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f};

    for (int trial = 0; trial < 300; ++trial)
    {
        PadSound s;
        // The four selectors cycle through 4 × 4 × 4 × 3 = 192 combinations (filter types 0 to 2
        // only), so 300 trials cover each at least once. The six sample rates are cycled as well.
        s.wave1 = trial % 4;
        s.wave2 = (trial / 4) % 4;
        s.noiseType = (trial / 16) % 4;
        s.filterType = (trial / 64) % 3;
        s.pitch = pick (20.0f, 5000.0f);
        s.pitchEnv = pick (0.0f, 48.0f);
        s.pitchDecay = pick (0.002f, 1.0f);
        s.oscLevel = pick (0.0f, 1.0f);
        s.detune = pick (-24.0f, 24.0f);
        s.mix = pick (0.0f, 1.0f);
        s.fm = pick (0.0f, 1.0f);
        s.ring = pick (0.0f, 1.0f);
        s.noise = pick (0.0f, 1.0f);
        s.noiseColour = pick (0.0f, 1.0f);
        s.noiseDecay = pick (0.005f, 3.0f);
        s.click = pick (0.0f, 1.0f);
        s.cutoff = pick (20.0f, 20000.0f);
        s.resonance = pick (0.0f, 1.0f);
        s.filterEnv = pick (-1.0f, 1.0f);
        s.filterDecay = pick (0.002f, 2.0f);
        s.attack = pick (0.0f, 0.5f);
        s.decay = pick (0.01f, 5.0f);
        s.drive = pick (0.0f, 1.0f);
        s.level = pick (-36.0f, 6.0f);
        s.pan = pick (-1.0f, 1.0f);
        s.velocity = pick (0.0f, 1.0f);
        s.room = pick (0.0f, 1.0f);

        Voice v;
        v.sampleRate = rates[trial % 6];
        // The trial number serves as the seed, so trial 0 also exercises the zero-seed
        // replacement.
        v.start (trial % 12, s, pick (0.0f, 1.0f), pick (-12.0f, 24.0f), static_cast<uint32_t> (trial), 1u);

        for (int i = 0; i < 4000 && v.active; ++i)
        {
            const auto o = renderOne (v);
            ASSERT_TRUE (std::isfinite (o.left) && std::isfinite (o.right) && std::isfinite (o.send)) << "trial " << trial << " sample " << i;
            // Beyond finiteness, |left| under 100 catches runaway resonance or gain.
            ASSERT_LT (std::abs (o.left), 100.0f) << "trial " << trial << " sample " << i;
        }
    }
}
