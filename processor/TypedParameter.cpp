#include "TypedParameter.h"

#include "TypedText.h"

#include <cmath>

TypedParameter::TypedParameter (const juce::ParameterID& id, const juce::String& parameterName, float defaultValue, const Spec& spec) :
    juce::AudioParameterFloat (id, parameterName, spec.range, defaultValue,
                               juce::AudioParameterFloatAttributes().withStringFromValueFunction (spec.toText)),
    fromText (spec.fromText)
{
}

/*  The texts round their numbers, and where a text changes its form (Hz to kHz, ms to s, a
    sign that appears, "Mitte" or "Neutral" on one side and a number on the other) the number
    typed can lie just across the border, on a value that shows the other form: "L 2" reads
    as -0.02, which the grid stores as -0.01999998, shown as "Mitte". So when the value typed
    shows another text than the one typed, the first value past that text's run on either
    side is tried too, and taken if it shows what was typed. */
float TypedParameter::getValueForText (const juce::String& text) const
{
    const auto read = fromText (text, get());

    if (! read)
        return convertTo0to1 (get());

    const float typed = range.snapToLegalValue (*read);
    const auto shown = shownText (typed);

    if (sameTypedText (shown, text))
        return convertTo0to1 (typed);

    for (int direction : {-1, 1})
    {
        float candidate = typed;
        auto candidateText = shown;

        for (float next = nextValue (candidate, direction); candidateText == shown && next != candidate;
             next = nextValue (candidate, direction))
        {
            candidate = next;
            candidateText = shownText (candidate);
        }

        if (sameTypedText (candidateText, text))
            return convertTo0to1 (candidate);
    }

    return convertTo0to1 (typed);
}

// What a host or a knob shows once the parameter holds this value.
juce::String TypedParameter::shownText (float legalValue) const
{
    // AudioParameterFloat keeps getText private; its base offers it to every caller.
    const juce::AudioProcessorParameter& parameter = *this;
    return parameter.getText (convertTo0to1 (legalValue), 0);
}

// The legal value one interval up or down; at an end of the range, that end.
float TypedParameter::nextValue (float legalValue, int direction) const
{
    const float steps = std::round ((legalValue - range.start) / range.interval) + (float) direction;
    return range.snapToLegalValue (range.start + range.interval * steps);
}
