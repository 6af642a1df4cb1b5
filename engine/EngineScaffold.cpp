// Temporary placeholder definitions so the instrument links before the engine lands.
#include "Engine.h"

namespace drum
{
// Holds the same names and notes as the pad table in PadSound.cpp.
const PadInfo padTable[numPads] = { { "Bassdrum", 36 }, { "Rimshot", 37 }, { "Snare", 38 }, { "Klatschen", 39 },
                                    { "Zap", 40 }, { "Tom tief", 41 }, { "HiHat zu", 42 }, { "Tom mittel", 45 },
                                    { "HiHat offen", 46 }, { "Tom hoch", 48 }, { "Becken", 49 }, { "Kuhglocke", 56 } };
// Returns -1 for every note, so no note maps to a pad.
int midiNoteToPad (int) { return -1; }
// Returns false for every pair, so != is always true.
bool PadSound::operator== (const PadSound&) const { return false; }
float oscillatorSample (int, float, float) { return 0.0f; }
float polyBlep (float, float) { return 0.0f; }
void Voice::start (int, const PadSound&, float, float, uint32_t, uint64_t) {}
void Voice::updateCoefficients() {}
// Outputs silence and clears active, so a voice ends after one sample.
void Voice::renderSample (float& l, float& r, float& s) { l = r = s = 0.0f; active = false; }
float Voice::noiseSample() { return 0.0f; }
// Plays nothing and reports -1 for every note.
int Engine::noteOn (int, float) { return -1; }
void Engine::render (float*, float*, float*, int) {}
} // namespace drum
