/*
 * Builds the sound of each pad in the five factory kits in two stages: a base sound chosen by pad
 * number, then the kit's edits on top of it. baseSound starts from a default PadSound and fills in
 * only the fields that differ for that pad, with shared helpers for the three toms and the two
 * hi-hats. The apply functions then change only the fields their kit alters, some to fixed values
 * and some relative to the base. Nothing is kept between calls, so each call rebuilds the sound
 * from scratch.
 */
#include "FactoryKits.h"

#include <algorithm>

namespace drum
{

// Indexed by kit number, in the order makeKitPreset's switch handles the kits: 0 keeps the base
// sounds, 1 to 4 apply their edits.
const char* const kitNames[numKits] = {"Analog-Klassik", "Techno", "Industrie", "Weltraum", "Grundklang"};

namespace
{
// Toms sit on the odd pads 5, 7 and 9, interleaved with the hi-hats on 6 and 8.
bool isTom (int pad)
{
    return pad == 5 || pad == 7 || pad == 9;
}
bool isHiHat (int pad)
{
    return pad == 6 || pad == 8;
}

void setTomBase (PadSound& s, int pad)
{
    s.pitchEnv = 10.0f;
    s.pitchDecay = 0.06f;
    s.wave2 = 1;
    s.detune = 12.0f;
    s.mix = 0.15f;
    s.noise = 0.08f;
    s.noiseColour = 0.4f;
    s.noiseDecay = 0.05f;
    s.click = 0.15f;
    s.cutoff = 4000.0f;
    s.level = -2.0f;
    s.room = 0.2f;

    // Each table runs from low to high tom, so pitch rises and decay shortens with the pad number:
    // pad 7 gives 125 Hz, a 0.45 s decay and a centred pan.
    const int tom = (pad - 5) / 2; // 5, 7, 9 -> 0, 1, 2
    const float pitches[] = {85.0f, 125.0f, 180.0f};
    const float decays[] = {0.55f, 0.45f, 0.38f};
    const float pans[] = {-0.3f, 0.0f, 0.3f};
    s.pitch = pitches[tom];
    s.decay = decays[tom];
    s.pan = pans[tom];
}

void setHiHatBase (PadSound& s, int pad)
{
    s.oscLevel = 0.0f;
    // Noise type 1 is the voice's mix of six inharmonic squares, the only source here because
    // oscLevel is 0.
    s.noiseType = 1;
    s.noise = 1.0f;
    s.click = 0.1f;
    s.filterType = 2;
    s.cutoff = 7000.0f;
    s.resonance = 0.2f;
    s.decay = 0.05f;
    // Both hi-hats share group 1, and applyGrundklang keeps that group even when it resets
    // everything else.
    s.group = 1;
    s.pan = 0.3f;
    s.room = 0.1f;

    // Pad 6 is the closed hat and pad 8 the open one; they differ only in noise decay (0.06 s
    // against 0.5 s) and level.
    const bool closed = pad == 6;
    s.noiseDecay = closed ? 0.06f : 0.5f;
    s.level = closed ? -5.0f : -6.0f;
}

void setBassDrumBase (PadSound& s)
{
    s.pitch = 48.0f;
    s.pitchEnv = 30.0f;
    s.pitchDecay = 0.022f;
    s.click = 0.25f;
    s.cutoff = 3500.0f;
    s.decay = 0.75f;
    s.drive = 0.15f;
    s.velocity = 0.55f;
    s.room = 0.04f;
}

void setRimshotBase (PadSound& s)
{
    s.wave1 = 1;
    s.pitch = 480.0f;
    s.pitchEnv = 3.0f;
    s.pitchDecay = 0.005f;
    s.detune = 21.5f;
    s.mix = 0.45f;
    s.noise = 0.25f;
    s.noiseColour = 0.8f;
    s.noiseDecay = 0.025f;
    s.click = 0.5f;
    s.filterType = 2;
    s.cutoff = 320.0f;
    s.resonance = 0.3f;
    s.decay = 0.05f;
    s.drive = 0.3f;
    s.level = -5.0f;
    s.pan = 0.15f;
    s.room = 0.1f;
}

void setSnareBase (PadSound& s)
{
    s.wave1 = 1;
    s.pitch = 185.0f;
    s.pitchEnv = 7.0f;
    s.pitchDecay = 0.02f;
    s.oscLevel = 0.8f;
    s.detune = 9.0f;
    s.mix = 0.4f;
    s.noise = 0.85f;
    s.noiseColour = 0.62f;
    s.noiseDecay = 0.26f;
    s.click = 0.3f;
    s.cutoff = 9500.0f;
    s.decay = 0.14f;
    s.drive = 0.1f;
    s.level = -2.0f;
    s.room = 0.2f;
}

void setClapBase (PadSound& s)
{
    s.oscLevel = 0.0f;
    s.noiseType = 3;
    s.noise = 1.0f;
    s.noiseColour = 0.55f;
    s.noiseDecay = 0.24f;
    s.filterType = 1;
    s.cutoff = 1200.0f;
    s.resonance = 0.35f;
    s.decay = 0.05f;
    s.level = 1.0f;
    s.pan = -0.1f;
    s.room = 0.3f;
}

void setZapBase (PadSound& s)
{
    s.wave1 = 3;
    s.pitch = 120.0f;
    s.pitchEnv = 48.0f;
    s.pitchDecay = 0.06f;
    s.oscLevel = 0.8f;
    s.wave2 = 2;
    s.detune = 7.0f;
    s.mix = 0.3f;
    s.cutoff = 2500.0f;
    s.resonance = 0.6f;
    s.filterEnv = 0.6f;
    s.filterDecay = 0.08f;
    s.drive = 0.2f;
    s.level = -8.0f;
    s.pan = 0.25f;
    s.room = 0.25f;
}

void setCymbalBase (PadSound& s)
{
    s.wave1 = 3;
    s.pitch = 560.0f;
    s.oscLevel = 0.25f;
    s.wave2 = 3;
    s.detune = 6.0f;
    s.ring = 0.8f;
    s.noiseType = 1;
    s.noise = 1.0f;
    s.noiseColour = 0.8f;
    s.noiseDecay = 1.6f;
    s.filterType = 2;
    s.cutoff = 5000.0f;
    s.decay = 1.2f;
    s.level = -7.0f;
    s.pan = -0.25f;
    s.room = 0.3f;
}

void setCowbellBase (PadSound& s)
{
    s.wave1 = 3;
    s.pitch = 540.0f;
    s.wave2 = 3;
    s.detune = 6.8f;
    s.mix = 0.5f;
    s.filterType = 1;
    s.cutoff = 1600.0f;
    s.resonance = 0.4f;
    s.decay = 0.22f;
    s.level = -6.0f;
    s.pan = 0.2f;
}

PadSound baseSound (int pad)
{
    PadSound s;

    // Pads 0 to 4, 10 and 11 have their own base; the default branch covers the toms and hi-hats,
    // and any other pad number returns the PadSound defaults unchanged.
    switch (pad)
    {
        case 0:
            setBassDrumBase (s);
            break;
        case 1:
            setRimshotBase (s);
            break;
        case 2:
            setSnareBase (s);
            break;
        case 3:
            setClapBase (s);
            break;
        case 4:
            setZapBase (s);
            break;
        case 10:
            setCymbalBase (s);
            break;
        case 11:
            setCowbellBase (s);
            break;
        default:
            if (isTom (pad))
                setTomBase (s, pad);
            else if (isHiHat (pad))
                setHiHatBase (s, pad);
            break;
    }

    return s;
}

void applyTechno (PadSound& s, int pad)
{
    // Applied to every pad before the per-pad edits; the snare's base room of 0.2 becomes 0.12.
    s.room = s.room * 0.6f;

    if (pad == 0)
    {
        s.pitch = 52.0f;
        s.pitchEnv = 36.0f;
        s.pitchDecay = 0.016f;
        s.decay = 0.5f;
        s.drive = 0.45f;
        s.click = 0.55f;
    }
    else if (pad == 2)
    {
        s.noiseColour = 0.75f;
        s.decay = 0.1f;
        s.noiseDecay = 0.18f;
        s.drive = 0.25f;
        s.pitch = 210.0f;
    }
    else if (pad == 3)
    {
        s.noiseDecay = 0.16f;
        s.cutoff = 1500.0f;
    }

    if (isHiHat (pad))
    {
        // Relative to the base, so the closed hat falls from 0.06 to 0.042 s and the open one from
        // 0.5 to 0.35 s.
        s.noiseDecay = s.noiseDecay * 0.7f;
        s.noiseColour = 0.62f;
        s.cutoff = 8500.0f;
    }

    if (isTom (pad))
    {
        s.wave1 = 1;
        s.pitchEnv = 14.0f;
        s.drive = 0.2f;
    }

    if (pad == 4)
    {
        s.pitchDecay = 0.035f;
        s.decay = 0.18f;
    }
}

void applyIndustrie (PadSound& s, int pad)
{
    // Additive shifts capped at each field's top: the zap's resonance of 0.6 becomes 0.8, the
    // rimshot's drive of 0.3 becomes 0.8, and every pad drops 3 dB in level.
    s.resonance = std::min (s.resonance + 0.2f, 0.9f);
    s.drive = std::min (s.drive + 0.5f, 1.0f);
    s.room = std::min (s.room + 0.2f, 1.0f);
    s.level = s.level - 3.0f;

    if (pad == 0)
    {
        // With fm above 0 the voice always computes both oscillators and offsets the first one's
        // phase by the second one's output.
        s.fm = 0.3f;
        s.wave2 = 2;
        s.detune = -12.0f;
        s.decay = 0.6f;
    }
    else if (pad == 2)
    {
        s.noiseType = 2;
        s.noiseColour = 0.85f;
        s.noiseDecay = 0.3f;
        s.ring = 0.4f;
    }
    else if (pad == 3)
    {
        s.noiseType = 1;
        s.noiseColour = 0.35f;
        s.filterType = 1;
    }

    if (isTom (pad))
    {
        s.fm = 0.45f;
        s.wave2 = 3;
        s.detune = 7.0f;
        s.ring = 0.3f;
    }

    if (pad == 11)
    {
        s.ring = 0.7f;
        s.detune = 11.0f;
    }
}

// The pads edited here never overlap the toms, hi-hats or pad 11 that applyWeltraum edits, so the
// order of the two parts does not change the result.
void applyWeltraumPads (PadSound& s, int pad)
{
    if (pad == 0)
    {
        s.pitchDecay = 0.05f;
        s.pitchEnv = 24.0f;
        s.decay = 1.2f;
        s.fm = 0.15f;
        s.detune = 19.0f;
    }
    else if (pad == 1)
    {
        s.fm = 0.6f;
        s.decay = 0.25f;
        s.wave1 = 0;
    }
    else if (pad == 2)
    {
        s.filterEnv = 0.5f;
        s.filterDecay = 0.12f;
        s.cutoff = 2500.0f;
        s.resonance = 0.55f;
    }
    else if (pad == 4)
    {
        s.pitchEnv = 48.0f;
        s.pitchDecay = 0.18f;
        s.decay = 0.7f;
        s.fm = 0.5f;
    }
}

void applyWeltraum (PadSound& s, int pad)
{
    // Capped at 1: the clap's and the cymbal's 0.3 both become 0.6.
    s.room = std::min (s.room + 0.3f, 1.0f);
    applyWeltraumPads (s, pad);

    if (isTom (pad))
    {
        // Scales the tom's own base decay, so the low tom goes from 0.55 to 0.99 s and the high
        // tom from 0.38 to 0.684 s.
        s.decay = s.decay * 1.8f;
        s.fm = 0.35f;
        s.detune = 19.0f;
        s.wave2 = 0;
        s.pitchEnv = 18.0f;
        s.pitchDecay = 0.12f;
    }

    if (isHiHat (pad))
    {
        s.filterType = 1;
        s.cutoff = 6000.0f;
        s.resonance = 0.5f;
        // A negative depth lowers the cutoff while the envelope is high: at full envelope, -0.3
        // times 7 octaves puts it 2.1 octaves below 6000 Hz, and it returns as the envelope falls.
        s.filterEnv = -0.3f;
        s.filterDecay = 0.2f;
    }

    if (pad == 11)
    {
        s.fm = 0.5f;
        s.wave1 = 0;
        s.wave2 = 0;
        s.detune = 15.86f;
        s.decay = 0.9f;
        // Filter type 0 takes the state-variable filter's low-pass output in place of the
        // band-pass that the cowbell base uses.
        s.filterType = 0;
        s.cutoff = 6000.0f;
    }
}

// Only the stereo position and the choke group survive, so the kit keeps its layout.
void applyGrundklang (PadSound& s)
{
    // Starts from a default PadSound, so every field but pan, group and level takes its default,
    // whichever pad's base came in.
    PadSound basic;
    basic.pan = s.pan;
    basic.group = s.group;
    basic.level = -6.0f;
    s = basic;
}
} // namespace

PadSound makeKitPreset (int kit, int pad)
{
    auto sound = baseSound (pad);

    // Kit 0 and any number outside 1 to 4 fall to the default and return the base sound unedited.
    switch (kit)
    {
        case 1:
            applyTechno (sound, pad);
            break;
        case 2:
            applyIndustrie (sound, pad);
            break;
        case 3:
            applyWeltraum (sound, pad);
            break;
        case 4:
            applyGrundklang (sound);
            break;
        default:
            break;
    }

    return sound;
}

} // namespace drum
