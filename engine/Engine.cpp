#include "Engine.h"

#include <algorithm>

namespace drum
{

namespace
{
constexpr int firstChromaticNote = 60;
constexpr int lastChromaticNote = 96;
constexpr int ownPitchNote = 72;

bool isPad (int pad)
{
    return pad >= 0 && pad < numPads;
}
} // namespace

int Engine::noteOn (int note, float velocity)
{
    int pad = midiNoteToPad (note);
    float semitones = 0.0f;

    if (pad < 0)
    {
        if (note < firstChromaticNote || note > lastChromaticNote)
            return -1;

        pad = std::clamp (selectedPad, 0, numPads - 1);
        semitones = static_cast<float> (note - ownPitchNote);
    }

    // Fade out the other pads of this pad's choke group, judged by their pads' current groups.
    const int group = pads[pad].group;

    if (group > 0)
        for (auto& voice : voices)
            if (voice.active && voice.pad != pad && isPad (voice.pad) && pads[voice.pad].group == group)
                voice.choked = true;

    // A free voice, else the oldest note.
    Voice* chosen = nullptr;

    for (auto& voice : voices)
    {
        if (! voice.active)
        {
            chosen = &voice;
            break;
        }
    }

    if (chosen == nullptr)
    {
        chosen = &voices[0];

        for (auto& voice : voices)
            if (voice.serial < chosen->serial)
                chosen = &voice;
    }

    noteSeed += 0x9E3779B9u;
    ++noteCounter;
    chosen->start (pad, pads[pad], velocity, semitones, noteSeed, noteCounter);
    return pad;
}

void Engine::render (float* left, float* right, float* send, int numSamples)
{
    for (auto& voice : voices)
    {
        if (! voice.active)
            continue;

        // A sounding voice follows edits of its pad, with phases and envelopes running on.
        if (isPad (voice.pad) && pads[voice.pad] != voice.sound)
        {
            voice.sound = pads[voice.pad];
            voice.updateCoefficients();
        }

        voice.renderAdd (left, right, send, numSamples);
    }
}

} // namespace drum
