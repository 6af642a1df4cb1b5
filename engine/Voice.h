#pragma once

#include "PadSound.h"

#include <cstdint>

namespace drum
{

/** One sample of waveform `wave` (0 sine, 1 triangle, 2 sawtooth, 3 square, else silence)
    at phase 0..1; dt is the phase increment per sample. */
float oscillatorSample (int wave, float phase, float dt);

/** PolyBLEP correction for phase t of a waveform with a unit step at t = 0. */
float polyBlep (float t, float dt);

/** One hit of one pad: a copy of the pad's sound plus oscillator, noise, envelope and
    filter state. A plain value type: no heap, no virtuals, fields public because the
    engine and the sound display set some of them directly. */
struct Voice
{
    // State
    PadSound sound;
    float sampleRate = 48000.0f;
    float invSampleRate = 1.0f / 48000.0f;
    int pad = 0;
    uint64_t serial = 0;
    bool active = false;
    bool choked = false;
    float velocity = 1.0f;
    float noteRatio = 1.0f;
    uint32_t rng = 0x1234567u;
    float phase1 = 0.0f;
    float phase2 = 0.0f;
    float metalPhase[6] = {};
    float attackLevel = 1.0f;
    float ampEnv = 1.0f;
    float noiseEnv = 1.0f;
    float pitchEnv = 1.0f;
    float filterEnv = 1.0f;
    float clickEnv = 1.0f;
    float chokeGain = 1.0f;
    float age = 0.0f;
    float currentFreq = 0.0f;
    float svfIc1 = 0.0f;
    float svfIc2 = 0.0f;
    float noiseLp = 0.0f;
    float metalLp = 0.0f;
    float crackle = 0.0f;

    // Coefficients: written only by updateCoefficients()
    float ampCoef = 0.0f;
    float noiseCoef = 0.0f;
    float pitchCoef = 0.0f;
    float filterCoef = 0.0f;
    float clickCoef = 0.0f;
    float chokeCoef = 0.0f;
    float attackInc = 1.0f;
    float detuneRatio = 1.0f;
    float svfK = 2.0f;
    float bpGain = 1.0f;
    float noiseFilterCoef = 0.5f;
    float metalScale = 1.0f;
    float metalHpCoef = 0.1f;
    float crackleDensity = 0.01f;
    float drivePre = 1.0f;
    float driveNorm = 1.0f;
    float levelGain = 1.0f;
    float panL = 1.0f;
    float panR = 1.0f;

    /** Starts a new hit, cutting off whatever the voice was playing. */
    void start (int padIndex, const PadSound& padSound, float noteVelocity, float semitones,
                uint32_t seed, uint64_t noteSerial);

    /** Recomputes invSampleRate and the coefficients from sound, sampleRate and velocity;
        safe on a sounding voice. */
    void updateCoefficients();

    /** Advances one sample and assigns (does not add) the outputs. May clear `active`. */
    void renderSample (float& left, float& right, float& send);

    /** One sample of the selected noise source, before level and envelope. */
    float noiseSample();

    /** Adds up to numSamples samples into the buffers and stops after the sample in which the
        voice ends: the same samples as renderSample, with the per-block work done once. */
    void renderAdd (float* left, float* right, float* send, int numSamples);

    /** Writes up to numSamples samples of (left + right) * 0.5 into mono and currentFreq into
        pitch, stopping after the sample in which the voice ends; returns the number written.
        The same values as renderSample, with the per-block work done once. */
    int renderMono (float* mono, float* pitch, int numSamples);

private:
    struct BlockConstants;
    void renderOne (const BlockConstants& block, float& left, float& right, float& send);
    float noiseOne (const BlockConstants& block);
    float pitchFactorNow();
    float cutoffFactorNow();
    void updateFilterGains (float tanArgument);

    // An envelope value that its coefficient can no longer change: value * coef == value,
    // as happens for ever once a falling envelope reaches the smallest floats.
    struct Settled
    {
        float value = 1.0f, coef = 1.0f;
    };

    static void fall (float& envelope, float coef, Settled& settled);

    // Each cache holds a result with the exact arguments it was computed from, so reusing it
    // for the same argument bits changes no output bit. The initial entries are consistent:
    // exp2 (0) = 1, tan (0) = 0, and the filter gains for g = 0 and k = 2.
    float pitchDepthKey = 0.0f, pitchEnvKey = 0.0f, pitchArgKey = 0.0f, pitchFactor = 1.0f;
    float cutoffDepthKey = 0.0f, cutoffEnvKey = 0.0f, cutoffArgKey = 0.0f, cutoffFactor = 1.0f;
    float tanArgKey = 0.0f, dampingKey = 2.0f, svfG = 0.0f, svfA1 = 1.0f, svfA2 = 0.0f, svfA3 = 0.0f;
    float clickLevelKey = 0.0f, clickEnvKey = 0.0f, clickProduct = 0.0f;
    Settled ampSettled, noiseSettled, pitchSettled, filterSettled, clickSettled;
};

} // namespace drum
