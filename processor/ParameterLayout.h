#pragma once

#include "../engine/PadSound.h"

#include <juce_core/juce_core.h>

namespace drum
{

/** The 28 parameter ID words, indexed by PadParam. */
extern const char* const padParamIds[numPadParams];

/** "p" + (pad + 1) + "_" + the parameter's ID word, e.g. p1_pitch. */
juce::String padParameterId (int pad, PadParam param);

} // namespace drum
