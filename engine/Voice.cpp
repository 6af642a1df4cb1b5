#include "Voice.h"

#include <algorithm>
#include <cmath>

namespace drum
{

namespace
{
float limit (float value, float lowest, float highest)
{
    // The upper limit is applied last, so it wins when the limits cross.
    return std::min (std::max (value, lowest), highest);
}

const float ln80dB = std::log (0.0001f); // natural log of -80 dB as a gain
constexpr float twoPi = 6.2831855f;
constexpr float twoPiTimes600Hz = 3769.9114f;
constexpr float pi = 3.1415927f;
constexpr float sqrtTwo = 1.4142135f;
} // namespace

void Voice::start (int padIndex, const PadSound& padSound, float noteVelocity, float semitones,
                   uint32_t seed, uint64_t noteSerial)
{
    pad = padIndex;
    sound = padSound;
    velocity = limit (noteVelocity, 0.0f, 1.0f);
    noteRatio = std::exp2 (semitones / 12.0f);
    phase1 = phase2 = 0.0f;
    rng = seed != 0 ? seed : 0x1234567u; // xorshift would stay at 0 for ever
    serial = noteSerial;

    for (auto& phase : metalPhase)
        phase = 0.0f;

    attackLevel = sound.attack > 0.0005f ? 0.0f : 1.0f;
    ampEnv = noiseEnv = pitchEnv = filterEnv = clickEnv = 1.0f;
    chokeGain = 1.0f;
    age = 0.0f;
    active = true;
    choked = false;
    svfIc1 = svfIc2 = noiseLp = metalLp = crackle = 0.0f;

    updateCoefficients();
}

void Voice::updateCoefficients()
{
    const float sr = sampleRate;
    invSampleRate = 1.0f / sr;

    // Amplitude and noise fall by 80 dB in their decay time; the others are time constants.
    ampCoef = std::exp (ln80dB / (std::max (sound.decay, 0.002f) * sr));
    noiseCoef = std::exp (ln80dB / (std::max (sound.noiseDecay, 0.002f) * sr));
    pitchCoef = std::exp (-1.0f / (std::max (sound.pitchDecay, 0.0005f) * sr));
    filterCoef = std::exp (-1.0f / (std::max (sound.filterDecay, 0.0005f) * sr));
    clickCoef = std::exp (-1.0f / (sr * 0.0012f));
    chokeCoef = std::exp (-1.0f / (sr * 0.004f));
    attackInc = sound.attack > 0.0005f ? 1.0f / (sr * sound.attack) : 1.0f;
    detuneRatio = std::exp2 (sound.detune / 12.0f);

    svfK = 2.0f - limit (sound.resonance, 0.0f, 1.0f) * 1.96f;
    bpGain = std::sqrt (svfK) * 1.3f;

    // Below 0.5 the colour sets a darkening low-pass (300 Hz .. 16.7 kHz), from 0.5 on a
    // brightening high-pass (100 Hz .. 7.9 kHz).
    const float colour = limit (sound.noiseColour, 0.0f, 1.0f);
    const float colourHz = colour < 0.5f ? 300.0f * std::exp2 (2.0f * colour * 5.8f)
                                         : 100.0f * std::exp2 (2.0f * (colour - 0.5f) * 6.3f);
    noiseFilterCoef = 1.0f - std::exp (-twoPi * std::min (0.45f * sr, colourHz) * invSampleRate);
    metalScale = colour * 1.5f + 0.5f;
    metalHpCoef = 1.0f - std::exp (-twoPiTimes600Hz * invSampleRate);
    crackleDensity = std::min (std::exp2 (8.0f * colour) * 30.0f * invSampleRate, 1.0f);

    drivePre = sound.drive * 14.0f + 1.0f;
    driveNorm = 1.0f / std::tanh (drivePre); // full scale in stays full scale out

    const float sensitivity = sound.velocity;
    levelGain = std::pow (10.0f, sound.level / 20.0f) * (sensitivity * (velocity * velocity) + (1.0f - sensitivity));

    // Constant-power pan: 1 on both sides at the centre, sqrt 2 and 0 at the extremes.
    const float angle = (limit (sound.pan, -1.0f, 1.0f) + 1.0f) * pi * 0.25f;
    panL = std::cos (angle) * sqrtTwo;
    panR = std::sin (angle) * sqrtTwo;
}

} // namespace drum
