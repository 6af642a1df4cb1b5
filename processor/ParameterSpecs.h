#pragma once

#include "../engine/PadSound.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>

/** How one per-pad parameter looks to the host, without the pad prefix. A choice row has
    choices and keeps the default range; a float row has a range and a value text. */
struct Spec
{
    juce::String name;
    juce::NormalisableRange<float> range;
    std::function<juce::String (float, int)> toText;
    juce::StringArray choices;
};

/** The row of one pad parameter; an empty record for a value outside the enumeration. */
Spec specFor (drum::PadParam param);

/** A range whose skew puts `centre` at the middle of the knob's travel. */
juce::NormalisableRange<float> rangeWithCentre (float start, float end, float centre, float interval);
