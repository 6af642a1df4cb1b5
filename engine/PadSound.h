#pragma once

#include <cstdint>

namespace drum
{

/** The 28 per-pad parameters. The order is fixed: it is the field order of PadSound,
    the order in which the host sees a pad's parameters, and the order in which a
    pad's sound is written back into them. */
enum class PadParam : int
{
    wave1,
    pitch,
    pitchEnv,
    pitchDecay,
    oscLevel,
    wave2,
    detune,
    mix,
    fm,
    ring,
    noiseType,
    noise,
    noiseColour,
    noiseDecay,
    click,
    filterType,
    cutoff,
    resonance,
    filterEnv,
    filterDecay,
    attack,
    decay,
    drive,
    group,
    level,
    pan,
    velocity,
    room
};

constexpr int numPadParams = 28;

/** The sound of one pad. Choices are indices, the rest are in the parameter's own unit
    (Hz, semitones, s, dB, 0..1 or -1..1). Defaults give the basic sound: a 200 Hz sine
    through an almost open low-pass, decaying by 80 dB in 0.3 s. */
struct PadSound
{
    int32_t wave1 = 0;
    float pitch = 200.0f;
    float pitchEnv = 0.0f;
    float pitchDecay = 0.05f;
    float oscLevel = 1.0f;
    int32_t wave2 = 0;
    float detune = 0.0f;
    float mix = 0.0f;
    float fm = 0.0f;
    float ring = 0.0f;
    int32_t noiseType = 0;
    float noise = 0.0f;
    float noiseColour = 0.5f;
    float noiseDecay = 0.2f;
    float click = 0.0f;
    int32_t filterType = 0;
    float cutoff = 12000.0f;
    float resonance = 0.1f;
    float filterEnv = 0.0f;
    float filterDecay = 0.1f;
    float attack = 0.0f;
    float decay = 0.3f;
    float drive = 0.0f;
    int32_t group = 0;
    float level = 0.0f;
    float pan = 0.0f;
    float velocity = 0.6f;
    float room = 0.15f;

    PadSound() = default;

    /** Exact, field by field: a NaN never compares equal, +0 equals -0. */
    bool operator== (const PadSound& other) const;
    bool operator!= (const PadSound& other) const { return ! operator== (other); }
};

struct PadInfo
{
    const char* name;
    int gmNote;
};

constexpr int numPads = 12;

extern const PadInfo padTable[numPads];

/** The pad (0..11) that a MIDI note plays through the General MIDI drum map, or -1. */
int midiNoteToPad (int note);

} // namespace drum
