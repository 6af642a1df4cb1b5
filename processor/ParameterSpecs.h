#pragma once

#include "../engine/PadSound.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <optional>

/** How one per-pad parameter looks to the host, without the pad prefix. A choice row has
    choices and keeps the default range; a float row has a range, a value text and the
    reader of typed text, which is also given the parameter's value now. */
struct Spec
{
    juce::String name;
    juce::NormalisableRange<float> range;
    std::function<juce::String (float, int)> toText;
    std::function<std::optional<float> (const juce::String&, float)> fromText;
    juce::StringArray choices;
};

/** The row of one pad parameter; an empty record for a value outside the enumeration. */
Spec specFor (drum::PadParam param);

/** A range whose skew puts `centre` at the middle of the knob's travel. */
juce::NormalisableRange<float> rangeWithCentre (float start, float end, float centre, float interval);
