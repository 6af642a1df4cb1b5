#pragma once

#include <cmath>
#include <cstdint>

// The voice's waveform and random building blocks, inline so that the per-sample loop
// keeps them in its own body.
namespace drum::waveforms
{

inline float frac (float x)
{
    return x - std::floor (x);
}

// frac for a phase plus an increment, 0 <= x < 2 (or NaN): the same bits as x - floor (x),
// as floor (x) is 0 or 1 there, without the cost of a floor.
inline float wrapOnce (float x)
{
    return x - (x >= 1.0f ? 1.0f : 0.0f);
}

inline float polyBlep (float t, float dt)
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

// The waveforms take the function that wraps phase + 0.25 or + 0.5 into 0 .. 1: frac for any
// phase, wrapOnce where the phase is known to lie in 0 .. 1.
using Wrap = float (*) (float);

template <Wrap wrap>
inline float squareWith (float phase, float dt)
{
    return (phase < 0.5f ? 1.0f : -1.0f) + polyBlep (phase, dt) - polyBlep (wrap (phase + 0.5f), dt);
}

template <Wrap wrap>
inline float oscillatorWith (int wave, float phase, float dt)
{
    switch (wave)
    {
        case 0:
            return std::sin (6.2831855f * phase);
        case 1:
            return 1.0f - 4.0f * std::abs (wrap (phase + 0.25f) - 0.5f);
        case 2:
        {
            const float t = wrap (phase + 0.5f); // starts at 0 like the others
            return 2.0f * t - 1.0f - polyBlep (t, dt);
        }
        case 3:
            return squareWith<wrap> (phase, dt);
        default:
            return 0.0f;
    }
}

inline float square (float phase, float dt)
{
    return squareWith<frac> (phase, dt);
}

inline float oscillator (int wave, float phase, float dt)
{
    return oscillatorWith<frac> (wave, phase, dt);
}

// One xorshift32 step (13, 17, 5) read as a signed value times 2^-31: -1 .. 1.
inline float nextRandom (uint32_t& state)
{
    uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return static_cast<float> (static_cast<int32_t> (x)) * 0x1p-31f;
}

} // namespace drum::waveforms
