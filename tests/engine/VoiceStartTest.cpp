/*
 * Checks what Voice::start and updateCoefficients derive from a PadSound. The checks cover which
 * per-hit fields start resets and which owner fields it leaves alone, the handling of seed,
 * transposition and velocity, and the attack-ramp threshold. They also cover each envelope,
 * filter, noise, drive and pan coefficient together with its limits. Voices are built by setting
 * sampleRate first and then calling start, since the coefficients are computed from the rate at
 * that point. The last test changes the sound and rate after start and shows updateCoefficients
 * recomputing from them while leaving the running state alone.
 */
#include "engine/Voice.h"

#include <gtest/gtest.h>

#include <cmath>

using drum::PadSound;
using drum::Voice;

namespace
{

// Pad 3, no transposition, seed 77, serial 5; callers vary only the sound, the rate and the
// velocity.
Voice startedVoice (const PadSound& sound, float sampleRate = 48000.0f, float velocity = 1.0f)
{
    Voice v;
    v.sampleRate = sampleRate;
    v.start (3, sound, velocity, 0.0f, 77u, 5u);
    return v;
}

// Applies one edit to a default PadSound, so each case differs from the defaults only in the
// fields the lambda sets.
template <typename Change>
PadSound soundWith (Change change)
{
    PadSound s;
    change (s);
    return s;
}

// Frequency in Hz of a one-pole low-pass with coefficient c at sample rate sr.
double onePoleHz (float c, float sr)
{
    // Inverts c = 1 - exp(-2π f / sr), giving f = -ln(1 - c) × sr / 2π.
    return -std::log (1.0 - c) * sr / (2.0 * 3.14159265358979);
}

} // namespace

TEST (VoiceStart, ResetsTheHitAndKeepsOwnerFields)
{
    Voice v;
    v.sampleRate = 44100.0f;
    v.currentFreq = 321.0f;
    v.phase1 = 0.3f;
    v.metalPhase[4] = 0.7f;
    // Per-hit fields are set to non-initial values, so the expectations below show that start
    // resets them.
    v.ampEnv = v.pitchEnv = v.chokeGain = 0.2f;
    v.attackLevel = 0.5f;
    v.age = 3.0f;
    v.choked = true;
    v.svfIc1 = v.svfIc2 = v.noiseLp = v.metalLp = v.crackle = 0.4f;

    PadSound sound;
    sound.pitch = 90.0f;
    v.start (9, sound, 0.5f, -12.0f, 0xDEADBEEFu, 42u);

    EXPECT_EQ (v.pad, 9);
    EXPECT_TRUE (v.sound == sound);
    EXPECT_EQ (v.velocity, 0.5f);
    // -12 semitones gives a ratio of 2^(-12/12) = 0.5.
    EXPECT_EQ (v.noteRatio, 0.5f);
    EXPECT_EQ (v.rng, 0xDEADBEEFu);
    EXPECT_EQ (v.serial, 42u);
    EXPECT_TRUE (v.active);
    EXPECT_FALSE (v.choked);
    EXPECT_EQ (v.phase1, 0.0f);
    EXPECT_EQ (v.phase2, 0.0f);
    for (float phase : v.metalPhase)
        EXPECT_EQ (phase, 0.0f);
    EXPECT_EQ (v.attackLevel, 1.0f);
    EXPECT_EQ (v.ampEnv, 1.0f);
    EXPECT_EQ (v.noiseEnv, 1.0f);
    EXPECT_EQ (v.pitchEnv, 1.0f);
    EXPECT_EQ (v.filterEnv, 1.0f);
    EXPECT_EQ (v.clickEnv, 1.0f);
    EXPECT_EQ (v.chokeGain, 1.0f);
    EXPECT_EQ (v.age, 0.0f);
    EXPECT_EQ (v.svfIc1, 0.0f);
    EXPECT_EQ (v.svfIc2, 0.0f);
    EXPECT_EQ (v.noiseLp, 0.0f);
    EXPECT_EQ (v.metalLp, 0.0f);
    EXPECT_EQ (v.crackle, 0.0f);

    // The sample rate belongs to the owner, the last frequency lasts until the next sample.
    EXPECT_EQ (v.sampleRate, 44100.0f);
    EXPECT_EQ (v.invSampleRate, 1.0f / 44100.0f);
    EXPECT_EQ (v.currentFreq, 321.0f);
}

TEST (VoiceStart, SeedZeroIsReplaced)
{
    Voice v;
    v.start (0, PadSound(), 1.0f, 0.0f, 0u, 1u);
    // Seed 0 is replaced by a fixed nonzero value, since an xorshift state of 0 never leaves 0.
    // Seed 1 is kept as given.
    EXPECT_EQ (v.rng, 0x1234567u);
    v.start (0, PadSound(), 1.0f, 0.0f, 1u, 1u);
    EXPECT_EQ (v.rng, 1u);
}

TEST (VoiceStart, TranspositionRatio)
{
    const struct
    {
        float semitones;
        float ratio;
    } cases[] = {{0.0f, 1.0f}, {12.0f, 2.0f}, {24.0f, 4.0f}, {-12.0f, 0.5f}, {7.0f, 1.4983071f}};

    for (const auto& c : cases)
    {
        Voice v;
        v.start (0, PadSound(), 1.0f, c.semitones, 1u, 1u);
        // noteRatio is 2^(semitones/12); 7 semitones gives 1.4983071.
        EXPECT_FLOAT_EQ (v.noteRatio, c.ratio) << c.semitones;
    }
}

TEST (VoiceStart, VelocityIsLimitedAndShapesTheLevel)
{
    // Velocity is limited to [0, 1] before it is stored.
    EXPECT_EQ (startedVoice (PadSound(), 48000.0f, 1.5f).velocity, 1.0f);
    EXPECT_EQ (startedVoice (PadSound(), 48000.0f, -0.2f).velocity, 0.0f);

    // Sensitivity 0.6: velocity 0 keeps 0.4 of the level, velocity 1 all of it.
    EXPECT_EQ (startedVoice (PadSound(), 48000.0f, 0.0f).levelGain, 1.0f - 0.6f);
    EXPECT_EQ (startedVoice (PadSound(), 48000.0f, 1.0f).levelGain, 1.0f);
    // levelGain is the dB gain × (1 - sens + sens × v²). The default sensitivity of 0.6 at v = 0.5
    // gives 0.4 + 0.6 × 0.25 = 0.55.
    EXPECT_FLOAT_EQ (startedVoice (PadSound(), 48000.0f, 0.5f).levelGain, 0.6f * 0.25f + 0.4f);

    const auto loud = soundWith ([] (PadSound& s)
                                 { s.level = 6.0f; });
    EXPECT_FLOAT_EQ (startedVoice (loud, 48000.0f, 0.0f).levelGain, 0.4f * 1.9952623f);

    const auto deaf = soundWith ([] (PadSound& s)
                                 { s.velocity = 0.0f; s.level = -36.0f; });
    // -36 dB is 0.015848932; with sensitivity 0 the velocity drops out entirely.
    EXPECT_FLOAT_EQ (startedVoice (deaf, 48000.0f, 0.1f).levelGain, 0.015848932f);

    const auto full = soundWith ([] (PadSound& s)
                                 { s.velocity = 1.0f; });
    // Full sensitivity makes the gain v², so 0.5 gives 0.25.
    EXPECT_FLOAT_EQ (startedVoice (full, 48000.0f, 0.5f).levelGain, 0.25f);
}

TEST (VoiceStart, AttackRampStartsAboveHalfAMillisecond)
{
    const auto noRamp = startedVoice (soundWith ([] (PadSound& s)
                                                 { s.attack = 0.0005f; }));
    // An attack of 0.5 ms or less counts as none: the level starts at 1 with an increment of 1.
    EXPECT_EQ (noRamp.attackLevel, 1.0f);
    EXPECT_EQ (noRamp.attackInc, 1.0f);

    const auto ramp = startedVoice (soundWith ([] (PadSound& s)
                                               { s.attack = 0.0006f; }));
    EXPECT_EQ (ramp.attackLevel, 0.0f);
    // Above that, the level starts at 0 and rises by 1/(sr × attack) per sample, here 1/28.8.
    EXPECT_EQ (ramp.attackInc, 1.0f / (48000.0f * 0.0006f));
}

TEST (VoiceCoefficients, EnvelopesFall80dBInTheirDecay)
{
    // ln of the float 0.0001 is -9.2103405.
    const auto v = startedVoice (PadSound());
    // ampCoef and noiseCoef reach 1e-4 (-80 dB) after decay × sr samples, here 0.3 s and 0.2 s at
    // 48 kHz.
    EXPECT_EQ (v.ampCoef, std::exp (-9.2103405f / (0.3f * 48000.0f)));
    EXPECT_EQ (v.noiseCoef, std::exp (-9.2103405f / (0.2f * 48000.0f)));
    EXPECT_NEAR (std::pow (static_cast<double> (v.ampCoef), 0.3 * 48000.0), 1.0e-4, 1.0e-6);

    // Pitch, filter, click and choke fall by e per time constant instead: 50 ms, 100 ms, 1.2 ms
    // and 4 ms.
    EXPECT_EQ (v.pitchCoef, std::exp (-1.0f / (0.05f * 48000.0f)));
    EXPECT_EQ (v.filterCoef, std::exp (-1.0f / (0.1f * 48000.0f)));
    EXPECT_EQ (v.clickCoef, std::exp (-1.0f / (48000.0f * 0.0012f)));
    EXPECT_EQ (v.chokeCoef, std::exp (-1.0f / (48000.0f * 0.004f)));
}

TEST (VoiceCoefficients, DecaysHaveLowerBounds)
{
    const auto zero = startedVoice (soundWith ([] (PadSound& s)
                                               { s.decay = s.noiseDecay = s.pitchDecay = s.filterDecay = 0.0f; }));
    const auto least = startedVoice (soundWith ([] (PadSound& s)
                                                {
        s.decay = s.noiseDecay = 0.002f;
        s.pitchDecay = s.filterDecay = 0.0005f; }));
    const auto negative = startedVoice (soundWith ([] (PadSound& s)
                                                   { s.decay = s.noiseDecay = s.pitchDecay = s.filterDecay = -1.0f; }));

    // Zero and negative decays give the same coefficients as 2 ms for amp and noise and 0.5 ms for
    // pitch and filter, so those are the lower limits.
    for (const auto* v : {&zero, &negative})
    {
        EXPECT_EQ (v->ampCoef, least.ampCoef);
        EXPECT_EQ (v->noiseCoef, least.noiseCoef);
        EXPECT_EQ (v->pitchCoef, least.pitchCoef);
        EXPECT_EQ (v->filterCoef, least.filterCoef);
    }

    EXPECT_GT (least.ampCoef, 0.0f);
    EXPECT_GT (least.pitchCoef, 0.0f);
}

TEST (VoiceCoefficients, ResonanceSetsDampingAndBandPassGain)
{
    const struct
    {
        float resonance;
        float k;
    } cases[] = {{0.0f, 2.0f}, {1.0f, 0.04f}, {0.5f, 1.02f}, {2.0f, 0.04f}, {-1.0f, 2.0f}};

    for (const auto& c : cases)
    {
        const auto v = startedVoice (soundWith ([&] (PadSound& s)
                                                { s.resonance = c.resonance; }));
        // svfK falls linearly from 2 at resonance 0 to 0.04 at resonance 1 (0.5 gives 1.02);
        // resonance is limited to [0, 1].
        EXPECT_NEAR (v.svfK, c.k, 1.0e-6f) << c.resonance;
        // The band-pass gain is sqrt(svfK) × 1.3, so zero resonance gives sqrt 2 × 1.3 =
        // 1.8384776.
        EXPECT_EQ (v.bpGain, std::sqrt (v.svfK) * 1.3f) << c.resonance;
    }

    EXPECT_EQ (startedVoice (soundWith ([] (PadSound& s)
                                        { s.resonance = 0.0f; }))
                   .svfK,
               2.0f);
    EXPECT_EQ (startedVoice (soundWith ([] (PadSound& s)
                                        { s.resonance = 2.0f; }))
                   .svfK,
               startedVoice (soundWith ([] (PadSound& s)
                                        { s.resonance = 1.0f; }))
                   .svfK);
    EXPECT_FLOAT_EQ (startedVoice (soundWith ([] (PadSound& s)
                                              { s.resonance = 0.0f; }))
                         .bpGain,
                     1.8384776f);
}

TEST (VoiceCoefficients, NoiseColourFrequencies)
{
    const struct
    {
        float colour;
        float sampleRate;
        double hz;
    } cases[] = {
        {0.0f, 48000.0f, 300.0},
        {0.25f, 48000.0f, 300.0 * std::pow (2.0, 2.9)},
        {0.4999f, 48000.0f, 16700.0},
        {0.5f, 48000.0f, 100.0},
        {1.0f, 48000.0f, 7879.0},
        {-3.0f, 48000.0f, 300.0},     // limited to 0
        {4.0f, 48000.0f, 7879.0},     // limited to 1
        {0.4999f, 32000.0f, 14400.0}, // limited to 0.45 x sr
        {0.4999f, 8000.0f, 3600.0},
        {0.45f, 8000.0f, 3600.0},
    };

    for (const auto& c : cases)
    {
        const auto v = startedVoice (soundWith ([&] (PadSound& s)
                                                { s.noiseColour = c.colour; }),
                                     c.sampleRate);
        // Below 0.5 the low-pass frequency rises exponentially from 300 Hz, with 0.25 giving 300 ×
        // 2^2.9. From 0.5 the high-pass frequency runs from 100 to 7879 Hz. Colour is limited to
        // [0, 1], and frequencies are capped at 0.45 × sample rate (14400 Hz at 32 kHz, 3600 Hz at
        // 8 kHz).
        EXPECT_NEAR (onePoleHz (v.noiseFilterCoef, c.sampleRate), c.hz, c.hz * 0.002) << c.colour << " at " << c.sampleRate;
    }

    // Both colours are limited to the same frequency at 8 kHz, so they give the same coefficient.
    EXPECT_EQ (startedVoice (soundWith ([] (PadSound& s)
                                        { s.noiseColour = 0.4999f; }),
                             8000.0f)
                   .noiseFilterCoef,
               startedVoice (soundWith ([] (PadSound& s)
                                        { s.noiseColour = 0.45f; }),
                             8000.0f)
                   .noiseFilterCoef);
    // The default colour at 8 kHz is on the high-pass side at 100 Hz; this pins down the exact
    // float formula for the coefficient.
    EXPECT_EQ (startedVoice (PadSound(), 8000.0f).noiseFilterCoef,
               1.0f - std::exp (-6.2831855f * 100.0f * (1.0f / 8000.0f)));
}

TEST (VoiceCoefficients, MetalAndCrackleFollowTheColour)
{
    const struct
    {
        float colour;
        float metalScale;
        float impulsesPerSecond;
    } cases[] = {{0.0f, 0.5f, 30.0f}, {0.5f, 1.25f, 480.0f}, {1.0f, 2.0f, 7680.0f}, {7.0f, 2.0f, 7680.0f}};

    for (const auto& c : cases)
    {
        const auto v = startedVoice (soundWith ([&] (PadSound& s)
                                                { s.noiseColour = c.colour; }));
        // metalScale is 0.5 + 1.5 × colour. The crackle rate is 30 × 256^colour impulses per
        // second: 30, 480 and 7680. Colour 7 behaves like 1.
        EXPECT_EQ (v.metalScale, c.metalScale);
        EXPECT_FLOAT_EQ (v.crackleDensity * 48000.0f, c.impulsesPerSecond);
    }

    const auto v = startedVoice (PadSound());
    // 3769.9114 is 2π × 600, so the metal high-pass sits at 600 Hz.
    EXPECT_EQ (v.metalHpCoef, 1.0f - std::exp (-3769.9114f * (1.0f / 48000.0f)));
    EXPECT_NEAR (onePoleHz (v.metalHpCoef, 48000.0f), 600.0, 0.01);

    // A crackle impulse can come at most every sample.
    const auto slow = startedVoice (soundWith ([] (PadSound& s)
                                               { s.noiseColour = 1.0f; }),
                                    100.0f);
    EXPECT_EQ (slow.crackleDensity, 1.0f);
}

TEST (VoiceCoefficients, DriveKeepsFullScale)
{
    const struct
    {
        float drive;
        float pre;
    } cases[] = {{0.0f, 1.0f}, {0.5f, 8.0f}, {1.0f, 15.0f}};

    for (const auto& c : cases)
    {
        const auto v = startedVoice (soundWith ([&] (PadSound& s)
                                                { s.drive = c.drive; }));
        // drivePre is 1 + 14 × drive. driveNorm is chosen so that tanh(drivePre) × driveNorm is 1
        // and a full-scale input stays at full scale.
        EXPECT_EQ (v.drivePre, c.pre);
        EXPECT_FLOAT_EQ (std::tanh (v.drivePre) * v.driveNorm, 1.0f);
    }
}

TEST (VoiceCoefficients, ConstantPowerPan)
{
    const auto centre = startedVoice (PadSound());
    // Pan gains carry a √2 factor, so centre gives 1 on each side and hard left gives √2 and 0. L²
    // + R² stays 2 everywhere, and pans beyond ±1 are limited.
    EXPECT_FLOAT_EQ (centre.panL, 1.0f);
    EXPECT_FLOAT_EQ (centre.panR, 1.0f);

    const auto left = startedVoice (soundWith ([] (PadSound& s)
                                               { s.pan = -1.0f; }));
    EXPECT_EQ (left.panL, 1.4142135f);
    EXPECT_EQ (left.panR, 0.0f);

    const auto right = startedVoice (soundWith ([] (PadSound& s)
                                                { s.pan = 1.0f; }));
    EXPECT_NEAR (right.panL, 0.0f, 1.0e-6f);
    EXPECT_EQ (right.panR, 1.4142135f);

    const auto beyond = startedVoice (soundWith ([] (PadSound& s)
                                                 { s.pan = 3.0f; }));
    EXPECT_EQ (beyond.panL, right.panL);
    EXPECT_EQ (beyond.panR, right.panR);

    const auto half = startedVoice (soundWith ([] (PadSound& s)
                                               { s.pan = 0.5f; }));
    EXPECT_FLOAT_EQ (half.panL * half.panL + half.panR * half.panR, 2.0f);
}

TEST (VoiceCoefficients, DetuneAndRetuneWithoutTouchingState)
{
    auto v = startedVoice (soundWith ([] (PadSound& s)
                                      { s.detune = 12.0f; }));
    // detuneRatio is 2^(detune/12): 12 gives 2, and -24 below gives 0.25.
    EXPECT_EQ (v.detuneRatio, 2.0f);

    v.ampEnv = 0.5f;
    v.phase1 = 0.25f;
    v.svfIc1 = 0.125f;
    v.age = 0.01f;
    v.rng = 99u;
    const Voice before = v;

    v.sound.detune = -24.0f;
    v.sampleRate = 96000.0f;
    // Recomputes the coefficients from the edited sound and the new rate, including invSampleRate.
    // The envelope, phase, filter, age, rng, velocity and active flag keep their values.
    v.updateCoefficients();
    EXPECT_EQ (v.detuneRatio, 0.25f);
    EXPECT_EQ (v.invSampleRate, 1.0f / 96000.0f);
    EXPECT_EQ (v.ampEnv, before.ampEnv);
    EXPECT_EQ (v.phase1, before.phase1);
    EXPECT_EQ (v.svfIc1, before.svfIc1);
    EXPECT_EQ (v.age, before.age);
    EXPECT_EQ (v.rng, before.rng);
    EXPECT_EQ (v.velocity, before.velocity);
    EXPECT_EQ (v.active, before.active);
}
