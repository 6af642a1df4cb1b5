#pragma once

#include "ParameterSpecs.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** A float parameter that shows its value with its row's value text and reads typed text
    with its row's reader.

    JUCE's value-from-string function is given the text alone, but the reader also needs the
    value now: a bare number is read in the unit shown, and a text without a number keeps the
    value. getValueForText is the one call through which a host's text entry (the VST3
    client's fromString) and a knob's text box (the slider attachment's valueFromTextFunction)
    reach a parameter, so this overrides it, and reads the value now with get() on whatever
    thread the caller is on. To hosts and attachments it stays a juce::AudioParameterFloat. */
class TypedParameter : public juce::AudioParameterFloat
{
public:
    TypedParameter (const juce::ParameterID& id, const juce::String& parameterName, float defaultValue, const Spec& spec);

private:
    float getValueForText (const juce::String& text) const override;
    juce::String shownText (float legalValue) const;
    float nextValue (float legalValue, int direction) const;

    std::function<std::optional<float> (const juce::String&, float)> fromText;
};
