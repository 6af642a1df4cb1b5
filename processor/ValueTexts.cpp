#include "ValueTexts.h"

#include "TypedText.h"

#include <cmath>
#include <limits>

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

namespace
{
struct Quantity
{
    double number;
    bool signTyped;
    juce::String unit; // empty when none was typed
};

// A number, then at most one unit, from parts[first] to the end: "300", "1,5 kHz".
std::optional<Quantity> quantity (const TypedParts& parts, size_t first)
{
    if (first >= parts.size() || ! parts[first].isNumber)
        return {};

    const auto count = parts.size() - first;

    if (count > 2 || (count == 2 && parts[first + 1].isNumber))
        return {};

    return Quantity{parts[first].number, parts[first].signTyped, count == 2 ? parts[first + 1].word : juce::String()};
}

bool isOnly (const TypedParts& parts, const char* word)
{
    return parts.size() == 1 && parts.front().is (word);
}

// A typed number far beyond float's range still gets clamped by the parameter's range; the
// conversion must not make it infinite on the way.
std::optional<float> toFloat (double x)
{
    const double largest = std::numeric_limits<float>::max();
    return (float) juce::jlimit (-largest, largest, x);
}

// The unit that a shown text ends with: "250 ms" gives "ms", "45 %" gives "%".
juce::String shownUnit (const juce::String& shown)
{
    return shown.fromLastOccurrenceOf (" ", false, false).toLowerCase();
}

struct Unit
{
    const char* word; // lower case
    double size;      // in the parameter's own unit
};

// A number in one of `units`; a bare number is in `bareUnit`.
std::optional<float> readInUnits (const juce::String& text, std::initializer_list<Unit> units, const juce::String& bareUnit)
{
    const auto parts = scanTypedText (text);
    const auto typed = parts ? quantity (*parts, 0) : std::nullopt;

    if (! typed)
        return {};

    const auto unit = typed->unit.isEmpty() ? bareUnit : typed->unit;

    for (const auto& u : units)
        if (unit == u.word)
            return toFloat (typed->number * u.size);

    return {};
}

/*  An amount on one side of a middle, signed: a side word and an unsigned amount ("L 20",
    "Hell 20 %"), or a bare amount, whose typed sign gives the side (minus for the first
    word's) and which otherwise stays on `shownSide`. `unit` may follow the amount. */
std::optional<double> sidedAmount (const TypedParts& parts, const char* negativeWord, const char* positiveWord,
                                   const char* unit, double shownSide)
{
    const bool sideTyped = ! parts.empty() && (parts.front().is (negativeWord) || parts.front().is (positiveWord));
    const auto amount = quantity (parts, sideTyped ? 1 : 0);

    if (! amount || (amount->unit.isNotEmpty() && amount->unit != unit) || (sideTyped && amount->signTyped))
        return {};

    if (sideTyped)
        return parts.front().is (negativeWord) ? -amount->number : amount->number;

    return amount->signTyped ? amount->number : shownSide * amount->number;
}

/*  A value that names its side of a middle ("L 15", "Dunkel 20 %", "Mitte"): the middle word
    alone gives `middle`; otherwise the signed amount, in units of which `perUnit` make one of
    the parameter's, is counted from the middle. */
std::optional<float> readSided (const juce::String& text, const char* middleWord, double middle, const char* negativeWord,
                                const char* positiveWord, const char* unit, bool showsNegativeSide, double perUnit)
{
    const auto parts = scanTypedText (text);

    if (! parts)
        return {};

    if (isOnly (*parts, middleWord))
        return (float) middle;

    const auto amount = sidedAmount (*parts, negativeWord, positiveWord, unit, showsNegativeSide ? -1.0 : 1.0);
    return amount ? toFloat (middle + *amount / perUnit) : std::nullopt;
}
} // namespace

std::optional<float> readHz (const juce::String& text, float current)
{
    return readInUnits (text, {{"hz", 1.0}, {"khz", 1000.0}}, shownUnit (formatHz (current, 0)));
}

std::optional<float> readSemitones (const juce::String& text, float)
{
    return readInUnits (text, {{"ht", 1.0}}, "ht");
}

std::optional<float> readTime (const juce::String& text, float current)
{
    return readInUnits (text, {{"ms", 0.001}, {"s", 1.0}}, shownUnit (formatTime (current, 0)));
}

std::optional<float> readPercent (const juce::String& text, float)
{
    return readInUnits (text, {{"%", 0.01}}, "%");
}

// "70 : 30" is the ratio of the two oscillators; a single number is oscillator 2's share in
// percent, the right-hand number, which grows as the knob turns right.
std::optional<float> readMix (const juce::String& text, float)
{
    const auto parts = scanTypedText (text);

    if (! parts || parts->size() != 3 || ! (*parts)[1].is (":"))
        return readInUnits (text, {{"%", 0.01}}, "%");

    const auto& first = (*parts)[0];
    const auto& second = (*parts)[2];

    if (! first.isNumber || ! second.isNumber || first.number < 0.0 || second.number < 0.0 || first.number + second.number <= 0.0)
        return {};

    return toFloat (second.number / (first.number + second.number));
}

std::optional<float> readColour (const juce::String& text, float current)
{
    // From "Neutral" at 0.5, "Hell 100 %" is 1.
    return readSided (text, "neutral", 0.5, "dunkel", "hell", "%", formatColour (current, 0).startsWith ("Dunkel"), 200.0);
}

std::optional<float> readOctaves (const juce::String& text, float)
{
    return readInUnits (text, {{"okt", 1.0 / 7.0}}, "okt");
}

std::optional<float> readDecibels (const juce::String& text, float)
{
    return readInUnits (text, {{"db", 1.0}}, "db");
}

std::optional<float> readPan (const juce::String& text, float current)
{
    // The amount has no unit; "R 100" is 1.
    return readSided (text, "mitte", 0.0, "l", "r", "", formatPan (current, 0).startsWith ("L"), 100.0);
}
