#pragma once

#include "../engine/PadSound.h"

namespace drum
{

/** Field `param` of a pad sound as a parameter value: a choice as its index. */
float padFieldValue (const PadSound& sound, PadParam param);

} // namespace drum
