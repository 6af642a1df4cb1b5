#pragma once

#include "../engine/PadSound.h"

#include <juce_core/juce_core.h>

namespace drum
{

/** The sound that "Zufall" gives a pad: 23 fields drawn from `random` in a fixed order, so a
    known seed always gives the same sound, while group, level, pan, velocity and room are kept
    from `current`. The values are not yet snapped to the parameters' ranges. */
PadSound makeRandomSound (juce::Random& random, const PadSound& current);

} // namespace drum
