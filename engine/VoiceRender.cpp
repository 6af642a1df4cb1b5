#include "Voice.h"
#include "Waveforms.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The per-sample steps go into the block loops' bodies, so that the voice's state stays in
// registers across a sample; GCC otherwise keeps them as calls.
#if defined(__GNUC__) || defined(__clang__)
 #define RUMBELO_INLINE_STEP inline __attribute__ ((always_inline))
#elif defined(_MSC_VER)
 #define RUMBELO_INLINE_STEP __forceinline
#else
 #define RUMBELO_INLINE_STEP inline
#endif

namespace drum
{

namespace
{
constexpr float pi = 3.1415927f;
constexpr float endLevel = 0.0001f; // -80 dB: a source below this is no longer heard

// Six inharmonic squares (Hz) that sound like a cymbal or cowbell when mixed.
constexpr float metalHz[6] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};

uint32_t bitsOf (float x)
{
    uint32_t b;
    std::memcpy (&b, &x, sizeof b);
    return b;
}

bool sameBits (float a, float b)
{
    return bitsOf (a) == bitsOf (b);
}

// The voice's phases stay in 0 .. 1 (frac of a sum may round up to 1 itself).
float oscillatorOfPhase (int wave, float phase, float dt)
{
    return waveforms::oscillatorWith<waveforms::wrapOnce> (wave, phase, dt);
}

// Zero or subnormal: below 2^-126. Tested on the bits, as arithmetic on such values is slow.
bool isBelowNormal (float x)
{
    return (bitsOf (x) & 0x7fffffffu) < 0x00800000u;
}

float limit (float value, float lowest, float highest)
{
    return std::min (std::max (value, lowest), highest); // the upper limit wins
}
} // namespace

float polyBlep (float t, float dt)
{
    return waveforms::polyBlep (t, dt);
}

float oscillatorSample (int wave, float phase, float dt)
{
    return waveforms::oscillator (wave, phase, dt);
}

// What stays the same for a whole block: it depends only on the sample rate and the colour.
struct Voice::BlockConstants
{
    explicit BlockConstants (const Voice& v) :
        maxHz (0.45f * v.sampleRate)
    {
        for (int i = 0; i < 6; ++i)
            metalDt[i] = std::min (v.metalScale * metalHz[i] * v.invSampleRate, 0.45f);
    }

    float maxHz;
    float metalDt[6];
};

float Voice::noiseSample()
{
    return noiseOne (BlockConstants (*this));
}

RUMBELO_INLINE_STEP float Voice::noiseOne (const BlockConstants& block)
{
    switch (sound.noiseType)
    {
        case 0:
        case 3:
        {
            const float white = waveforms::nextRandom (rng);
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
                // The phases stay in 0 .. 1 and the increments at most 0.45.
                sum += waveforms::squareWith<waveforms::wrapOnce> (metalPhase[i], block.metalDt[i]);
                metalPhase[i] = waveforms::wrapOnce (metalPhase[i] + block.metalDt[i]);
            }

            const float s = sum * 0.16666667f;
            metalLp = metalLp + (s - metalLp) * metalHpCoef;
            return (s - metalLp) * 1.6f; // high-passed at 600 Hz
        }
        case 2:
        {
            const float white = waveforms::nextRandom (rng);

            if (crackleDensity > std::abs (white))
                crackle = waveforms::nextRandom (rng) * 2.5f;

            crackle *= 0.55f;
            noiseLp = noiseLp + (white - noiseLp) * 0.5f;
            return noiseLp * 0.15f + crackle;
        }
        default:
            return 0.0f;
    }
}

RUMBELO_INLINE_STEP void Voice::fall (float& envelope, float coef, Settled& settled)
{
    // Once value * coef == value, every later step gives the same bits again; skipping it
    // also avoids the slow multiplication of a subnormal float.
    if (sameBits (envelope, settled.value) && sameBits (coef, settled.coef))
        return;

    const float next = envelope * coef;

    if (sameBits (next, envelope))
        settled = {envelope, coef};

    envelope = next;
}

RUMBELO_INLINE_STEP float Voice::pitchFactorNow()
{
    // A settled envelope repeats its bits, and a depth of 0 repeats the argument 0.
    if (sameBits (sound.pitchEnv, pitchDepthKey) && sameBits (pitchEnv, pitchEnvKey))
        return pitchFactor;

    pitchDepthKey = sound.pitchEnv;
    pitchEnvKey = pitchEnv;
    const float argument = sound.pitchEnv * pitchEnv / 12.0f;

    if (! sameBits (argument, pitchArgKey))
    {
        pitchArgKey = argument;
        pitchFactor = std::exp2 (argument);
    }

    return pitchFactor;
}

RUMBELO_INLINE_STEP float Voice::cutoffFactorNow()
{
    if (sameBits (sound.filterEnv, cutoffDepthKey) && sameBits (filterEnv, cutoffEnvKey))
        return cutoffFactor;

    cutoffDepthKey = sound.filterEnv;
    cutoffEnvKey = filterEnv;
    const float argument = sound.filterEnv * 7.0f * filterEnv; // 7 octaves at full depth

    if (! sameBits (argument, cutoffArgKey))
    {
        cutoffArgKey = argument;
        cutoffFactor = std::exp2 (argument);
    }

    return cutoffFactor;
}

RUMBELO_INLINE_STEP void Voice::updateFilterGains (float tanArgument)
{
    if (sameBits (tanArgument, tanArgKey) && sameBits (svfK, dampingKey))
        return;

    tanArgKey = tanArgument;
    dampingKey = svfK;
    svfG = std::tan (tanArgument);
    svfA1 = 1.0f / (1.0f + svfG * (svfG + svfK));
    svfA2 = svfG * svfA1;
    svfA3 = svfG * svfA2;
}

void Voice::renderSample (float& left, float& right, float& send)
{
    renderOne (BlockConstants (*this), left, right, send);
}

void Voice::renderAdd (float* left, float* right, float* send, int numSamples)
{
    const BlockConstants block (*this);

    for (int i = 0; i < numSamples && active; ++i)
    {
        float l, r, s;
        renderOne (block, l, r, s);
        left[i] += l;
        right[i] += r;
        send[i] += s;
    }
}

int Voice::renderMono (float* mono, float* pitch, int numSamples)
{
    const BlockConstants block (*this);
    int i = 0;

    for (; i < numSamples && active; ++i)
    {
        float l, r, s;
        renderOne (block, l, r, s);
        mono[i] = (l + r) * 0.5f;
        pitch[i] = currentFreq;
    }

    return i;
}

RUMBELO_INLINE_STEP void Voice::renderOne (const BlockConstants& block, float& left, float& right, float& send)
{
    if (attackLevel < 1.0f)
    {
        attackLevel = std::min (attackLevel + attackInc, 1.0f);
    }
    else
    {
        fall (ampEnv, ampCoef, ampSettled);
        fall (noiseEnv, noiseCoef, noiseSettled);
    }

    fall (pitchEnv, pitchCoef, pitchSettled);
    fall (filterEnv, filterCoef, filterSettled);
    fall (clickEnv, clickCoef, clickSettled);
    age += invSampleRate;

    const float f1 = limit (noteRatio * sound.pitch * pitchFactorNow(), 1.0f, block.maxHz);
    currentFreq = f1;
    const float f2 = limit (f1 * detuneRatio, 1.0f, block.maxHz);
    const float dt1 = f1 * invSampleRate;
    const float dt2 = f2 * invSampleRate;

    float osc = 0.0f;

    if (sound.oscLevel > 0.0f)
    {
        const float gain = sound.oscLevel * ampEnv;

        // Without ring modulation a mix of exactly 0 or 1 multiplies the unheard oscillator by
        // 0 and adds that 0 to the other one, which no oscillator ever returns as -0: the sum
        // is the heard oscillator's value bit for bit, so the other one is not computed.
        if (sound.ring == 0.0f && sound.mix == 0.0f && ! (sound.fm > 0.0f))
        {
            osc = oscillatorOfPhase (sound.wave1, phase1, dt1) * gain;
        }
        else if (sound.ring == 0.0f && sound.mix == 1.0f)
        {
            osc = oscillatorOfPhase (sound.wave2, phase2, dt2) * gain;
        }
        else
        {
            const float o2 = oscillatorOfPhase (sound.wave2, phase2, dt2);
            const float p = sound.fm > 0.0f ? waveforms::frac (sound.fm * 1.2f * o2 + phase1) : phase1;
            const float o1 = oscillatorOfPhase (sound.wave1, p, dt1);
            const float m = (1.0f - sound.mix) * o1 + sound.mix * o2;
            osc = ((1.4f * o1 * o2 - m) * sound.ring + m) * gain;
        }
    }

    // Both phases stay in 0 .. 1 and both increments below 1 (the frequencies at most 0.45 of
    // the sample rate).
    phase1 = waveforms::wrapOnce (phase1 + dt1);
    phase2 = waveforms::wrapOnce (phase2 + dt2);

    const float n = sound.noise > 0.0f ? noiseOne (block) * sound.noise * noiseEnv : 0.0f;
    const float x = (osc + n) * attackLevel;

    // Trapezoidal state-variable filter; the states run on whichever output is taken.
    const float fc = limit (sound.cutoff * cutoffFactorNow(), 16.0f, block.maxHz);
    updateFilterGains (pi * fc * invSampleRate);
    const float k = svfK;
    const float v3 = x - svfIc2;
    const float v1 = svfA1 * svfIc1 + svfA2 * v3;
    const float v2 = svfIc2 + svfA2 * svfIc1 + svfA3 * v3;
    svfIc1 = 2.0f * v1 - svfIc1;
    svfIc2 = 2.0f * v2 - svfIc2;

    float out;

    switch (sound.filterType)
    {
        case 0:
            out = v2;
            break;
        case 1:
            out = v1 * bpGain;
            break;
        case 2:
            out = x - k * v1 - v2;
            break;
        default:
            out = x;
            break;
    }

    // The click bypasses filter and attack ramp: a positive pulse of random height.
    if (sound.click > 0.0f)
    {
        const float r = waveforms::nextRandom (rng);

        if (! (sameBits (sound.click, clickLevelKey) && sameBits (clickEnv, clickEnvKey)))
        {
            clickLevelKey = sound.click;
            clickEnvKey = clickEnv;
            clickProduct = sound.click * clickEnv;
        }

        // With the product below 2^-126 the pulse is below 1.3 x 2^-126 (r x 0.25 + 0.75 is at
        // most 1), less than half a step of any |out| >= 2^-90: adding it cannot change out.
        if (! (isBelowNormal (clickProduct) && std::abs (out) >= 0x1p-90f))
            out += (r * 0.25f + 0.75f) * clickProduct * 1.3f;
    }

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
