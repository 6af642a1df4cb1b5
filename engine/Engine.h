#pragma once

#include "Voice.h"

#include <cstdint>

namespace drum
{

constexpr int numVoices = 24;

/** Twelve pad sounds and 24 one-shot voices. Audio thread only; no locks, no heap. */
struct Engine
{
    PadSound pads[numPads];
    int selectedPad = 0;
    Voice voices[numVoices];
    uint32_t noteSeed = 0x2545F491u;
    uint64_t noteCounter = 0;

    /** Plays a note-on (velocity 0..1) and returns the pad it plays, or -1. */
    int noteOn (int note, float velocity);

    /** Adds numSamples of every sounding voice into the three buffers. */
    void render (float* left, float* right, float* send, int numSamples);
};

} // namespace drum
