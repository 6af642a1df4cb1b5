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
};

} // namespace drum
