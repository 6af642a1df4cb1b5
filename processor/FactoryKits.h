#pragma once

#include "../engine/PadSound.h"

namespace drum
{

/** A factory kit number 0..4; operations taking a kit from outside clamp it. */
using Kit = int;

constexpr int numKits = 5;

extern const char* const kitNames[numKits];

/** The sound of `pad` in factory kit `kit`, computed from the pad's base sound and the
    kit's edits in single precision. Pure; callable from any thread. */
PadSound makeKitPreset (int kit, int pad);

} // namespace drum
