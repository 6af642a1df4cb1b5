/*
 * Holds the pad table of names and General MIDI notes, compares two pad sounds field by field, and
 * maps MIDI notes to pads. midiNoteToPad first searches the table, then falls back to a fixed list
 * of related drum notes.
 */
#include "PadSound.h"

namespace drum
{

// The array index is the pad number; midiNoteToPad returns these indices.
const PadInfo padTable[numPads] = {
    {"Bassdrum", 36},
    {"Rimshot", 37},
    {"Snare", 38},
    {"Klatschen", 39},
    {"Zap", 40},
    {"Tom tief", 41},
    {"HiHat zu", 42},
    {"Tom mittel", 45},
    {"HiHat offen", 46},
    {"Tom hoch", 48},
    {"Becken", 49},
    {"Kuhglocke", 56},
};

// All 28 fields are compared, so any edit to a sound makes it unequal to the old one.
bool PadSound::operator== (const PadSound& o) const
{
    // Plain == on every field: a NaN never matches (not even itself), +0 matches -0.
    return wave1 == o.wave1 &&
           pitch == o.pitch &&
           pitchEnv == o.pitchEnv &&
           pitchDecay == o.pitchDecay &&
           oscLevel == o.oscLevel &&
           wave2 == o.wave2 &&
           detune == o.detune &&
           mix == o.mix &&
           fm == o.fm &&
           ring == o.ring &&
           noiseType == o.noiseType &&
           noise == o.noise &&
           noiseColour == o.noiseColour &&
           noiseDecay == o.noiseDecay &&
           click == o.click &&
           filterType == o.filterType &&
           cutoff == o.cutoff &&
           resonance == o.resonance &&
           filterEnv == o.filterEnv &&
           filterDecay == o.filterDecay &&
           attack == o.attack &&
           decay == o.decay &&
           drive == o.drive &&
           group == o.group &&
           level == o.level &&
           pan == o.pan &&
           velocity == o.velocity &&
           room == o.room;
}

int midiNoteToPad (int note)
{
    // The table is searched first, so a pad's own note always wins, e.g. 38 gives pad 2.
    for (int pad = 0; pad < numPads; ++pad)
        if (padTable[pad].gmNote == note)
            return pad;

    // General MIDI drum notes without a pad of their own play the nearest relative.
    switch (note)
    {
        // For example, 35 plays pad 0 (Bassdrum) and 43 plays pad 5 (Tom tief).
        case 35:
            return 0;
        case 43:
            return 5;
        case 44:
            return 6;
        case 47:
            return 7;
        case 50:
            return 9;
        case 51:
        case 52:
        case 53:
        case 55:
        case 57:
        case 59:
            return 10;
        // Any other note returns -1.
        default:
            return -1;
    }
}

} // namespace drum
