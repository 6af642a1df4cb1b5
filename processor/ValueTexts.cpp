#include "ValueTexts.h"

#include <cmath>

namespace
{
juce::String wholeNumber (float x)
{
    return juce::String (juce::roundToInt (x));
}

juce::String decimals (float x, int places)
{
    return juce::String ((double) x, places);
}

// U+2212 MINUS SIGN rather than a hyphen, so the sign lines up with the plus.
juce::String signPrefix (float x)
{
    if (x > 0.005f)
        return "+";

    if (x < -0.005f)
        return juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92"));

    return {};
}
} // namespace

juce::String formatHz (float hz, int)
{
    if (hz < 1000.0f)
        return wholeNumber (hz) + " Hz";

    return decimals (hz / 1000.0f, 2) + " kHz";
}

juce::String formatSemitones (float semitones, int)
{
    const float magnitude = std::abs (semitones);
    return signPrefix (semitones) + decimals (magnitude, magnitude < 10.0f ? 2 : 1) + " HT";
}

juce::String formatTime (float seconds, int)
{
    if (seconds < 1.0f)
    {
        const float ms = seconds * 1000.0f;
        return (seconds < 0.01f ? decimals (ms, 1) : juce::String ((double) ms, 0)) + " ms";
    }

    return decimals (seconds, 2) + " s";
}

juce::String formatPercent (float fraction, int)
{
    return wholeNumber (fraction * 100.0f) + " %";
}

juce::String formatMix (float mix, int)
{
    return wholeNumber ((1.0f - mix) * 100.0f) + " : " + wholeNumber (mix * 100.0f);
}

juce::String formatColour (float colour, int)
{
    const float distance = std::abs (colour - 0.5f);

    if (distance < 0.03f)
        return "Neutral";

    return juce::String (colour < 0.5f ? "Dunkel " : "Hell ") + wholeNumber (distance * 200.0f) + " %";
}

// A depth of 1 moves the filter by seven octaves.
juce::String formatOctaves (float depth, int)
{
    return signPrefix (depth) + decimals (std::abs (depth) * 7.0f, 1) + " Okt";
}

juce::String formatLevel (float decibels, int)
{
    return decimals (decibels, 1) + " dB";
}

juce::String formatPan (float pan, int)
{
    const float magnitude = std::abs (pan);

    if (magnitude < 0.02f)
        return "Mitte";

    return juce::String (pan < 0.0f ? "L " : "R ") + wholeNumber (magnitude * 100.0f);
}

juce::String formatGain (float decibels, int)
{
    return decimals (decibels, 1) + " dB";
}
