// The engine's rendering skips work it can prove would not change a bit (settled envelopes,
// unchanged filter and pitch arguments, per-block constants). This file keeps a plain
// rendering that does every step on every sample, and demands bit-identical results.

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using drum::PadSound;
using drum::Voice;

namespace
{

// Fractional part in [0, 1) for finite input, also for negatives: -0.25 gives 0.75.
float frac (float x)
{
    return x - std::floor (x);
}

float limit (float v, float lo, float hi)
{
    return std::min (std::max (v, lo), hi);
}

// Polynomial correction for a unit step, applied where the phase t lies within one increment dt of
// the wrap. t = 0 gives -1, and t just below 1 gives close to +1.
float blep (float t, float dt)
{
    if (t < dt)
    {
        const float u = t / dt;
        return 2.0f * u - u * u - 1.0f;
    }
    if (t > 1.0f - dt)
    {
        const float u = (t - 1.0f) / dt;
        return u * u + 2.0f * u + 1.0f;
    }
    return 0.0f;
}

// +1 for the first half cycle and -1 for the second, with one correction at each of the two jumps,
// at phase 0 and at phase 0.5.
float square (float p, float dt)
{
    return (p < 0.5f ? 1.0f : -1.0f) + blep (p, dt) - blep (frac (p + 0.5f), dt);
}

// Wave 0 is a sine, 1 a triangle that starts at 0 and peaks at phase 0.25, 2 a saw shifted half a
// cycle so it also starts at 0, and 3 a square. Any other wave, such as the 4 used by randomSound,
// is silent.
float oscillator (int wave, float p, float dt)
{
    switch (wave)
    {
        case 0:
            return std::sin (6.2831855f * p);
        case 1:
            return 1.0f - 4.0f * std::abs (frac (p + 0.25f) - 0.5f);
        case 2:
        {
            const float t = frac (p + 0.5f);
            return 2.0f * t - 1.0f - blep (t, dt);
        }
        case 3:
            return square (p, dt);
        default:
            return 0.0f;
    }
}

// Xorshift step on the voice's 32-bit state. The result is read as signed and scaled to roughly -1
// to 1. The call order must match the engine's exactly, since every call advances the shared
// state.
float random (Voice& v)
{
    uint32_t x = v.rng;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    v.rng = x;
    return static_cast<float> (static_cast<int32_t> (x)) * 4.656613e-10f;
}

float noise (Voice& v)
{
    const auto& s = v.sound;

    // Types 0 and 3 low-pass white noise. A colour below 0.5 takes the low-passed part, and any
    // other colour takes the rest. Type 3 also shapes the first 0.031 s with a decaying burst that
    // restarts every 0.0103 s.
    if (s.noiseType == 0 || s.noiseType == 3)
    {
        const float w = random (v);
        v.noiseLp = v.noiseLp + (w - v.noiseLp) * v.noiseFilterCoef;
        float out = s.noiseColour < 0.5f ? v.noiseLp : w - v.noiseLp;
        if (s.noiseType == 3 && v.age < 0.031f)
            out *= std::exp (-std::fmod (v.age, 0.0103f) / 0.0028f) * 1.5f;
        return out;
    }

    // Six square oscillators at fixed frequencies scaled by metalScale, each step capped at 0.45
    // cycles. They are averaged and then high-passed by subtracting a one-pole low-pass.
    if (s.noiseType == 1)
    {
        const float hz[6] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
        float sum = 0.0f;
        for (int i = 0; i < 6; ++i)
        {
            const float dt = std::min (v.metalScale * hz[i] * v.invSampleRate, 0.45f);
            sum += square (v.metalPhase[i], dt);
            v.metalPhase[i] = frac (v.metalPhase[i] + dt);
        }
        const float m = sum * 0.16666667f;
        v.metalLp = v.metalLp + (m - v.metalLp) * v.metalHpCoef;
        return (m - v.metalLp) * 1.6f;
    }

    // Each sample draws one random value, and a second one only when a crackle fires, so the rng
    // advance varies per sample. The crackle decays by 0.55 each sample.
    if (s.noiseType == 2)
    {
        const float w = random (v);
        if (v.crackleDensity > std::abs (w))
            v.crackle = random (v) * 2.5f;
        v.crackle *= 0.55f;
        v.noiseLp = v.noiseLp + (w - v.noiseLp) * 0.5f;
        return v.noiseLp * 0.15f + v.crackle;
    }

    return 0.0f;
}

// One sample of one voice, doing every step every time. The attack ramps first. Amp and noise
// envelopes decay only once the attack is done, while the pitch, filter and click envelopes always
// decay. Age advances before anything is computed.
void referenceSample (Voice& v, float& left, float& right, float& send)
{
    const auto& s = v.sound;
    // Frequency ceiling of 0.45 times the rate, for example 21600 Hz at 48000.
    const float fmax = 0.45f * v.sampleRate;

    if (v.attackLevel < 1.0f)
        v.attackLevel = std::min (v.attackLevel + v.attackInc, 1.0f);
    else
    {
        v.ampEnv *= v.ampCoef;
        v.noiseEnv *= v.noiseCoef;
    }
    v.pitchEnv *= v.pitchCoef;
    v.filterEnv *= v.filterCoef;
    v.clickEnv *= v.clickCoef;
    v.age += v.invSampleRate;

    // Pitch is the note ratio times the pad pitch, raised by the pitch envelope in semitones, then
    // clamped to between 1 Hz and the ceiling.
    const float f1 = limit (v.noteRatio * s.pitch * std::exp2 (s.pitchEnv * v.pitchEnv / 12.0f), 1.0f, fmax);
    v.currentFreq = f1;
    const float f2 = limit (f1 * v.detuneRatio, 1.0f, fmax);
    const float dt1 = f1 * v.invSampleRate;
    const float dt2 = f2 * v.invSampleRate;

    // The oscillators and their phases run only when the level is positive. The phases advance
    // below either way, so a silent oscillator keeps its timing.
    float osc = 0.0f;
    if (s.oscLevel > 0.0f)
    {
        const float o2 = oscillator (s.wave2, v.phase2, dt2);
        float p = v.phase1;
        if (s.fm > 0.0f)
            p = frac (s.fm * 1.2f * o2 + v.phase1);
        const float o1 = oscillator (s.wave1, p, dt1);
        const float m = (1.0f - s.mix) * o1 + s.mix * o2;
        // Ring crossfades from the plain mix to the product 1.4*o1*o2: ring 0 gives the mix, ring
        // 1 the product.
        osc = ((1.4f * o1 * o2 - m) * s.ring + m) * (s.oscLevel * v.ampEnv);
    }
    v.phase1 = frac (v.phase1 + dt1);
    v.phase2 = frac (v.phase2 + dt2);

    float n = 0.0f;
    // Noise is computed only when its level is positive, so the rng advances only then.
    if (s.noise > 0.0f)
        n = noise (v) * s.noise * v.noiseEnv;
    const float x = (osc + n) * v.attackLevel;

    // The filter envelope can shift the cutoff by up to seven octaves up or down. The result is
    // clamped to between 16 Hz and the ceiling.
    const float fc = limit (s.cutoff * std::exp2 (s.filterEnv * 7.0f * v.filterEnv), 16.0f, fmax);
    // A trapezoidal state-variable filter: v1 is the band-pass and v2 the low-pass. Its two states
    // update every sample, even for the unfiltered type 3.
    const float g = std::tan (3.1415927f * fc * v.invSampleRate);
    const float k = v.svfK;
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = x - v.svfIc2;
    const float v1 = a1 * v.svfIc1 + a2 * v3;
    const float v2 = v.svfIc2 + a2 * v.svfIc1 + a3 * v3;
    v.svfIc1 = 2.0f * v1 - v.svfIc1;
    v.svfIc2 = 2.0f * v2 - v.svfIc2;

    float out = x;
    if (s.filterType == 0)
        out = v2;
    else if (s.filterType == 1)
        out = v1 * v.bpGain;
    else if (s.filterType == 2)
        out = x - k * v1 - v2;

    if (s.click > 0.0f)
    {
        const float r = random (v);
        // The click scales a random value into [0.5, 1), times its level and envelope.
        out += (r * 0.25f + 0.75f) * (s.click * v.clickEnv) * 1.3f;
    }

    // Drive saturates through tanh only above 0.001.
    if (s.drive > 0.001f)
        out = std::tanh (out * v.drivePre) * v.driveNorm;

    // Once choked, the gain falls by chokeCoef every sample.
    if (v.choked)
        v.chokeGain *= v.chokeCoef;

    const float y = out * v.levelGain * v.chokeGain;
    left = y * v.panL;
    right = y * v.panR;
    send = y * s.room;

    // End tests run only after the attack. A voice ends when every enabled source is below 1e-4
    // and the filter memory has settled to at most 0.001, when the choke gain is below 1e-4, or
    // after 12 seconds. The sample on which it ends is still output.
    if (v.attackLevel >= 1.0f)
    {
        const bool alive = (s.oscLevel > 0.0f && v.ampEnv > 0.0001f) || (s.noise > 0.0f && v.noiseEnv > 0.0001f) || (s.click > 0.0f && v.clickEnv > 0.0001f);
        if ((! alive && std::abs (v.svfIc1) + std::abs (v.svfIc2) <= 0.001f) || v.chokeGain < 0.0001f || v.age > 12.0f)
            v.active = false;
    }
}

// The float's bit pattern, so that comparisons tell -0 from 0 and can match NaNs exactly.
uint32_t bits (float f)
{
    uint32_t b;
    std::memcpy (&b, &f, sizeof b);
    return b;
}

// Every field of the voice's state, bit for bit.
void expectSameState (const Voice& a, const Voice& b, const char* where)
{
    // The sixteen running float fields; coefficients are left out because they follow from the
    // sound and the rate.
    const auto state = [] (const Voice& v)
    {
        return std::array<float, 16>{v.attackLevel, v.ampEnv, v.noiseEnv, v.pitchEnv,
                                     v.filterEnv, v.clickEnv, v.chokeGain, v.age,
                                     v.currentFreq, v.svfIc1, v.svfIc2, v.noiseLp,
                                     v.metalLp, v.crackle, v.phase1, v.phase2};
    };
    const auto fa = state (a), fb = state (b);
    for (size_t i = 0; i < fa.size(); ++i)
        EXPECT_EQ (bits (fa[i]), bits (fb[i])) << where << ": state field " << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (bits (a.metalPhase[i]), bits (b.metalPhase[i])) << where;
    EXPECT_EQ (a.rng, b.rng) << where;
    EXPECT_EQ (a.active, b.active) << where;
}

// One voice scenario: a sound, a rate, a note and velocity, plus optional choke and retune points
// counted in samples.
struct Case
{
    PadSound sound;
    float sampleRate;
    int note;
    float velocity;
    long chokeAt;  // sample at which the voice is choked, or -1
    long retuneAt; // sample at which the pad's sound changes, or -1
    PadSound retuned;
};

PadSound randomSound (std::mt19937& random, int i)
{
    // Returns lo or hi with one chance in six each, and otherwise a uniform value, so range edges
    // come up often.
    const auto in = [&] (float lo, float hi)
    {
        const int corner = std::uniform_int_distribution<int> (0, 5) (random);
        return corner == 0 ? lo : corner == 1 ? hi
                                              : std::uniform_real_distribution<float> (lo, hi) (random);
    };

    PadSound s;
    // The choice fields cycle with i, so the cases cover every wave, noise type and filter type in
    // combination.
    s.wave1 = i % 5; // 4: an unknown waveform
    s.wave2 = (i / 5) % 5;
    s.noiseType = (i / 2) % 5;
    s.filterType = (i / 3) % 4; // 3: unfiltered
    s.pitch = in (20.0f, 5000.0f);
    s.pitchEnv = i % 3 == 0 ? 0.0f : in (0.0f, 48.0f);
    s.pitchDecay = in (0.002f, 1.0f);
    s.oscLevel = in (0.0f, 1.0f);
    s.detune = in (-24.0f, 24.0f);
    s.mix = in (0.0f, 1.0f);
    s.fm = in (0.0f, 1.0f);
    s.ring = in (0.0f, 1.0f);
    s.noise = in (0.0f, 1.0f);
    s.noiseColour = in (0.0f, 1.0f);
    s.noiseDecay = in (0.005f, 1.5f);
    s.click = in (0.0f, 1.0f);
    s.cutoff = in (20.0f, 20000.0f);
    s.resonance = in (0.0f, 1.0f);
    s.filterEnv = i % 4 == 0 ? 0.0f : in (-1.0f, 1.0f);
    s.filterDecay = in (0.002f, 2.0f);
    s.attack = i % 3 == 1 ? in (0.0f, 0.05f) : 0.0f;
    s.decay = in (0.01f, 1.5f);
    s.drive = in (0.0f, 1.0f);
    s.level = in (-36.0f, 6.0f);
    s.pan = in (-1.0f, 1.0f);
    s.velocity = in (0.0f, 1.0f);
    s.room = in (0.0f, 1.0f);

    // Plain oscillator pairs: one of the two unheard, with and without FM.
    if (i % 4 == 2)
    {
        // Ring 0 with mix 0 or 1 leaves one oscillator unheard, and FM is kept only on every other
        // such case.
        s.ring = 0.0f;
        s.mix = (i / 4) % 2 == 0 ? 0.0f : 1.0f;
        s.fm = (i / 8) % 2 == 0 ? 0.0f : s.fm;
    }
    return s;
}

std::vector<Case> makeCases()
{
    // A fixed seed keeps the cases, and any failure report, the same from run to run.
    std::mt19937 random (20261214);
    const float rates[] = {8000.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f};
    const int notes[] = {36, 60, 72, 79, 96};
    std::vector<Case> cases;

    for (int i = 0; i < 120; ++i)
    {
        Case c;
        c.sound = randomSound (random, i);
        c.sampleRate = rates[i % 5];
        c.note = notes[(i / 5) % 5];
        c.velocity = std::uniform_real_distribution<float> (0.0f, 1.0f) (random);
        // Every seventh case is choked, for example case 3 at sample 530.
        c.chokeAt = i % 7 == 3 ? 500 + i * 10 : -1;
        // Every sixth case is retuned, for example case 5 at sample 715.
        c.retuneAt = i % 6 == 5 ? 700 + i * 3 : -1;
        c.retuned = randomSound (random, i + 1);
        // A retuned sound always has zero attack.
        c.retuned.attack = 0.0f;
        cases.push_back (c);
    }

    // Long tails in which envelopes reach the smallest floats and settle there.
    PadSound tail;
    // At 8000 Hz with fast pitch, filter, noise and click envelopes, those envelopes decay into
    // the smallest floats during a long amp decay.
    tail.decay = 5.0f;
    tail.pitchEnv = 24.0f;
    tail.pitchDecay = 0.002f;
    tail.filterEnv = -0.6f;
    tail.filterDecay = 0.002f;
    tail.click = 0.7f;
    tail.noise = 0.4f;
    tail.noiseDecay = 0.005f;
    tail.drive = 0.3f;
    cases.push_back ({tail, 8000.0f, 38, 1.0f, -1, -1, tail});

    PadSound hat = tail;
    hat.decay = 0.01f;
    hat.noiseType = 1;
    hat.noiseDecay = 3.0f;
    hat.filterType = 2;
    // The metallic hat switches to the tail sound at sample 9000.
    cases.push_back ({hat, 48000.0f, 42, 0.7f, -1, 9000, tail});

    PadSound quietClick = tail;
    quietClick.click = 0.001f;
    quietClick.oscLevel = 0.0f;
    quietClick.noise = 0.0f;
    quietClick.decay = 20.0f; // outside the range: ends by age
    // The final oscillator level is 0.001, so a long decay keeps it alive until the 12-second age
    // limit, 96000 samples at 8000 Hz.
    quietClick.oscLevel = 0.001f;
    cases.push_back ({quietClick, 8000.0f, 72, 0.3f, -1, -1, tail});
    return cases;
}

} // namespace

TEST (ReferenceRender, EngineMatchesThePlainRenderingBitForBit)
{
    // Block sizes cycle through a single sample, odd sizes, a zero-length call and sizes up to
    // 333, which fit the 400-sample buffers.
    const int blockSizes[] = {1, 7, 64, 0, 256, 333};
    long comparedSamples = 0;

    for (const auto& c : makeCases())
    {
        drum::Engine engine;
        for (auto& v : engine.voices)
        {
            v.sampleRate = c.sampleRate;
            v.updateCoefficients();
        }

        // Chromatic notes play the selected pad, 0 in a new engine.
        const int pad = drum::midiNoteToPad (c.note) >= 0 ? drum::midiNoteToPad (c.note) : engine.selectedPad;
        engine.pads[pad] = c.sound;
        ASSERT_EQ (engine.noteOn (c.note, c.velocity), pad);
        // The reference starts as an exact copy of the voice noteOn set up.
        Voice reference = engine.voices[0];
        const Voice& voice = engine.voices[0];

        std::vector<float> l (400), r (400), s (400);
        long position = 0;

        for (int block = 0; voice.active && position < 300000; ++block)
        {
            const int n = blockSizes[block % std::size (blockSizes)];

            // A choke is applied to both voices at the start of the first block that reaches the
            // choke point.
            if (c.chokeAt >= 0 && position >= c.chokeAt && ! voice.choked)
                engine.voices[0].choked = reference.choked = true;

            // The engine picks up the pad change at its next render, while the reference
            // recomputes its coefficients directly. The inequality makes the retune happen only
            // once.
            if (c.retuneAt >= 0 && position >= c.retuneAt && engine.pads[pad] != c.retuned)
            {
                engine.pads[pad] = c.retuned;
                reference.sound = c.retuned;
                reference.updateCoefficients();
            }

            // Zeroed first because render adds into the buffers.
            std::fill (l.begin(), l.end(), 0.0f);
            std::fill (r.begin(), r.end(), 0.0f);
            std::fill (s.begin(), s.end(), 0.0f);
            engine.render (l.data(), r.data(), s.data(), n);

            for (int i = 0; i < n; ++i)
            {
                float el = 0.0f, er = 0.0f, es = 0.0f;
                // Once the reference has ended, its expected output is zero.
                if (reference.active)
                {
                    float rl, rr, rs;
                    referenceSample (reference, rl, rr, rs);
                    el += rl;
                    er += rr;
                    es += rs;
                }
                ASSERT_EQ (bits (l[i]), bits (el)) << "case sound pitch " << c.sound.pitch << " sample " << position + i;
                ASSERT_EQ (bits (r[i]), bits (er)) << "sample " << position + i;
                ASSERT_EQ (bits (s[i]), bits (es)) << "sample " << position + i;
            }

            position += n;
        }

        expectSameState (voice, reference, "after the last block");
        comparedSamples += position;
    }

    // Guards against the cases ending so early that little is compared.
    EXPECT_GT (comparedSamples, 1000000);
}

// Every third case drives Voice::renderSample directly, with no engine, against the reference.
TEST (ReferenceRender, RenderSampleMatchesThePlainRenderingBitForBit)
{
    const auto cases = makeCases();

    for (size_t i = 0; i < cases.size(); i += 3)
    {
        Voice voice;
        voice.sampleRate = cases[i].sampleRate;
        voice.start (1, cases[i].sound, cases[i].velocity, 5.0f, 0xC37D6E4Au, 1u);
        Voice reference = voice;

        // Stops when the voice ends or after 100000 samples.
        for (long n = 0; voice.active && n < 100000; ++n)
        {
            float a[3], b[3];
            voice.renderSample (a[0], a[1], a[2]);
            referenceSample (reference, b[0], b[1], b[2]);
            for (int j = 0; j < 3; ++j)
                ASSERT_EQ (bits (a[j]), bits (b[j])) << "case " << i << " sample " << n;
        }

        expectSameState (voice, reference, "display voice");
    }
}
