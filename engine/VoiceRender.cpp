#include "Voice.h"

#include <algorithm>
#include <cmath>

namespace drum
{

namespace
{
    constexpr float twoPi = 6.2831855f;
    constexpr float pi = 3.1415927f;
    constexpr float endLevel = 0.0001f; // -80 dB: a source below this is no longer heard

    float frac (float x) { return x - std::floor (x); }

    float limit (float value, float lowest, float highest)
    {
        return std::min (std::max (value, lowest), highest); // the upper limit wins
    }

    float blepSquare (float phase, float dt)
    {
        return (phase < 0.5f ? 1.0f : -1.0f) + polyBlep (phase, dt) - polyBlep (frac (phase + 0.5f), dt);
    }

    // Six inharmonic squares (Hz) that sound like a cymbal or cowbell when mixed.
    constexpr float metalHz[6] = { 205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f };
} // namespace

float polyBlep (float t, float dt)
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

float oscillatorSample (int wave, float phase, float dt)
{
    switch (wave)
    {
        case 0: return std::sin (twoPi * phase);
        case 1: return 1.0f - 4.0f * std::abs (frac (phase + 0.25f) - 0.5f);
        case 2:
        {
            const float t = frac (phase + 0.5f); // starts at 0 like the others
            return 2.0f * t - 1.0f - polyBlep (t, dt);
        }
        case 3: return blepSquare (phase, dt);
        default: return 0.0f;
    }
}

namespace
{
    // One xorshift32 step (13, 17, 5) read as a signed value times 2^-31: -1 .. 1.
    float nextRandom (uint32_t& state)
    {
        uint32_t x = state;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        state = x;
        return static_cast<float> (static_cast<int32_t> (x)) * 0x1p-31f;
    }
} // namespace

float Voice::noiseSample()
{
    switch (sound.noiseType)
    {
        case 0:
        case 3:
        {
            const float white = nextRandom (rng);
            noiseLp = noiseLp + (white - noiseLp) * noiseFilterCoef;
            float out = sound.noiseColour < 0.5f ? noiseLp : white - noiseLp;

            // Clap: four bursts 10.3 ms apart, each falling from 1.5 with 2.8 ms.
            if (sound.noiseType == 3 && age < 0.031f)
                out *= std::exp (-std::fmod (age, 0.0103f) / 0.0028f) * 1.5f;

            return out;
        }
        case 1:
        {
            float sum = 0.0f;

            for (int i = 0; i < 6; ++i)
            {
                const float dt = std::min (metalScale * metalHz[i] * invSampleRate, 0.45f);
                sum += blepSquare (metalPhase[i], dt);
                metalPhase[i] = frac (metalPhase[i] + dt);
            }

            const float s = sum * 0.16666667f;
            metalLp = metalLp + (s - metalLp) * metalHpCoef;
            return (s - metalLp) * 1.6f; // high-passed at 600 Hz
        }
        case 2:
        {
            const float white = nextRandom (rng);

            if (crackleDensity > std::abs (white))
                crackle = nextRandom (rng) * 2.5f;

            crackle *= 0.55f;
            noiseLp = noiseLp + (white - noiseLp) * 0.5f;
            return noiseLp * 0.15f + crackle;
        }
        default: return 0.0f;
    }
}

void Voice::renderSample (float& left, float& right, float& send)
{
    const float maxHz = 0.45f * sampleRate;

    if (attackLevel < 1.0f)
    {
        attackLevel = std::min (attackLevel + attackInc, 1.0f);
    }
    else
    {
        ampEnv *= ampCoef;
        noiseEnv *= noiseCoef;
    }

    pitchEnv *= pitchCoef;
    filterEnv *= filterCoef;
    clickEnv *= clickCoef;
    age += invSampleRate;

    const float f1 = limit (noteRatio * sound.pitch * std::exp2 (sound.pitchEnv * pitchEnv / 12.0f), 1.0f, maxHz);
    currentFreq = f1;
    const float f2 = limit (f1 * detuneRatio, 1.0f, maxHz);
    const float dt1 = f1 * invSampleRate;
    const float dt2 = f2 * invSampleRate;

    float osc = 0.0f;

    if (sound.oscLevel > 0.0f)
    {
        const float o2 = oscillatorSample (sound.wave2, phase2, dt2);
        const float p = sound.fm > 0.0f ? frac (sound.fm * 1.2f * o2 + phase1) : phase1;
        const float o1 = oscillatorSample (sound.wave1, p, dt1);
        const float m = (1.0f - sound.mix) * o1 + sound.mix * o2;
        osc = ((1.4f * o1 * o2 - m) * sound.ring + m) * (sound.oscLevel * ampEnv);
    }

    phase1 = frac (phase1 + dt1);
    phase2 = frac (phase2 + dt2);

    const float n = sound.noise > 0.0f ? noiseSample() * sound.noise * noiseEnv : 0.0f;
    const float x = (osc + n) * attackLevel;

    // Trapezoidal state-variable filter; the states run on whichever output is taken.
    const float fc = limit (sound.cutoff * std::exp2 (sound.filterEnv * 7.0f * filterEnv), 16.0f, maxHz);
    const float g = std::tan (pi * fc * invSampleRate);
    const float k = svfK;
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = x - svfIc2;
    const float v1 = a1 * svfIc1 + a2 * v3;
    const float v2 = svfIc2 + a2 * svfIc1 + a3 * v3;
    svfIc1 = 2.0f * v1 - svfIc1;
    svfIc2 = 2.0f * v2 - svfIc2;

    float out;

    switch (sound.filterType)
    {
        case 0: out = v2; break;
        case 1: out = v1 * bpGain; break;
        case 2: out = x - k * v1 - v2; break;
        default: out = x; break;
    }

    // The click bypasses filter and attack ramp: a positive pulse of random height.
    if (sound.click > 0.0f)
        out += (nextRandom (rng) * 0.25f + 0.75f) * (sound.click * clickEnv) * 1.3f;

    if (sound.drive > 0.001f)
        out = std::tanh (out * drivePre) * driveNorm;

    if (choked)
        chokeGain *= chokeCoef;

    const float y = out * levelGain * chokeGain;
    left = y * panL;
    right = y * panR;
    send = y * sound.room;

    if (attackLevel >= 1.0f)
    {
        const bool oscAlive = sound.oscLevel > 0.0f && ampEnv > endLevel;
        const bool noiseAlive = sound.noise > 0.0f && noiseEnv > endLevel;
        const bool clickAlive = sound.click > 0.0f && clickEnv > endLevel;
        const bool ringing = std::abs (svfIc1) + std::abs (svfIc2) > 0.001f;

        if ((! oscAlive && ! noiseAlive && ! clickAlive && ! ringing) || chokeGain < endLevel || age > 12.0f)
            active = false;
    }
}

} // namespace drum
