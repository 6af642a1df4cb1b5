#include "processor/RumbeloProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

std::vector<juce::RangedAudioParameter*> floatParameters (RumbeloProcessor& processor)
{
    std::vector<juce::RangedAudioParameter*> result;

    for (auto* p : processor.getParameters())
        if (auto* number = dynamic_cast<juce::AudioParameterFloat*> (p))
            result.push_back (number);

    return result;
}

// Values in the parameters' own units where a text changes its form: Hz to kHz, ms with one
// decimal to ms in general notation to s, a sign prefix that appears, "Mitte" and "Neutral"
// to a number, and the mixes whose two rounded shares add up to 99 or 101.
const float borders[] = {-0.021f, -0.02f, -0.019f, -0.007f, -0.006f, -0.005f, -0.04f, 0.005f, 0.006f,
                         0.007f, 0.0095f, 0.00995f, 0.00999f, 0.01f, 0.019f, 0.02f, 0.021f, 0.065f,
                         0.469f, 0.47f, 0.53f, 0.531f, 0.9999f, 0.99995f, 1.0f, 1.0001f, 999.4f,
                         999.5f, 999.99f, 1000.0f, 1005.0f};

// The normalised values whose text is checked: 1001 even steps, the borders, and for the
// first pad and the globals every legal value of the range, where the rounding lives.
std::vector<float> valuesToCheck (const juce::RangedAudioParameter& parameter)
{
    std::vector<float> values;

    for (int i = 0; i <= 1000; ++i)
        values.push_back ((float) i / 1000.0f);

    for (float border : borders)
        values.push_back (parameter.convertTo0to1 (border));

    if (! parameter.getParameterID().startsWith ("p") || parameter.getParameterID().startsWith ("p1_"))
    {
        const auto& range = parameter.getNormalisableRange();
        const int steps = (int) std::round ((range.end - range.start) / range.interval);

        for (int k = 0; k <= steps; ++k)
            values.push_back (parameter.convertTo0to1 (range.start + range.interval * (float) k));
    }

    return values;
}
} // namespace

// Every text that a parameter shows, typed back in, gives a value that shows the same text,
// whatever the value was when it was typed (here: the default).
TEST (TypedParameter, EveryShownTextReadsBackToItself)
{
    RumbeloProcessor processor;
    const auto parameters = floatParameters (processor);
    ASSERT_EQ (parameters.size(), 2u + 12u * 23u);

    for (auto* parameter : parameters)
    {
        int mismatches = 0;
        juce::String first;

        for (float value : valuesToCheck (*parameter))
        {
            const auto text = parameter->getText (value, 0);
            const auto readBack = parameter->getText (parameter->getValueForText (text), 0);

            if (readBack != text && mismatches++ == 0)
                first = text + " -> " + readBack;
        }

        EXPECT_EQ (mismatches, 0) << parameter->getParameterID() << ", first: " << first;
    }
}

// Typed into a parameter that holds `before`, `typed` leaves it showing `after`; with no
// `after`, the parameter keeps exactly the value it had.
TEST (TypedParameter, TypedTextsAreReadAsMeantAndClamped)
{
    struct Case
    {
        const char* id;
        float before; // in the parameter's unit
        const char* typed;
        const char* after; // nullptr: unchanged
    };

    const Case cases[] = {
        // As the value texts write them, in other forms, and bare in the unit shown.
        {"p1_attack", 0.05f, "250 ms", "250 ms"},
        {"p1_attack", 0.25f, "300", "300 ms"},
        {"p1_decay", 1.2f, "2", "2.00 s"},
        {"p1_decay", 1.2f, "300 ms", "300 ms"},
        {"p1_decay", 0.3f, "1,5 s", "1.50 s"},
        {"p1_oscLevel", 0.5f, "12 %", "12 %"},
        {"p1_oscLevel", 0.5f, "12", "12 %"},
        {"p1_detune", 0.0f, "−12.0 HT", "−12.0 HT"},
        {"p1_detune", 0.0f, "-12,5", "−12.5 HT"},
        {"p1_cutoff", 5000.0f, "1.5 kHz", "1.50 kHz"},
        {"p1_cutoff", 5000.0f, "1,5 kHz", "1.50 kHz"},
        {"p1_cutoff", 5000.0f, "800 Hz", "800 Hz"},
        {"p1_pitch", 200.0f, "1000 Hz", "1000 Hz"},
        {"p1_pitch", 200.0f, "1 kHz", "1.00 kHz"},
        {"p1_pan", 0.0f, "L 2", "L 2"},
        {"p1_pan", 0.0f, "L2", "L 2"},
        {"p1_pan", -0.3f, "20", "L 20"},
        {"p1_noiseColour", 0.5f, "Hell 6 %", "Hell 6 %"},
        {"p1_noiseColour", 0.2f, "10", "Dunkel 10 %"},
        {"p1_filterEnv", 0.3f, "−0.0 Okt", "−0.0 Okt"},
        {"p1_filterEnv", 0.3f, "3,5", "+3.5 Okt"},
        {"p1_mix", 0.5f, "70 : 30", "70 : 30"},
        {"p1_mix", 0.5f, "1 : 3", "25 : 75"},
        {"p12_level", 0.0f, "−5 dB", "-5.0 dB"},
        {"roomSize", 0.45f, "55", "55 %"},
        // Out of range: clamped to the nearer end.
        {"p1_attack", 0.05f, "1 s", "500 ms"},
        {"p1_oscLevel", 0.5f, "150 %", "100 %"},
        {"p1_detune", 0.0f, "-30 HT", "−24.0 HT"},
        {"p1_cutoff", 5000.0f, "5 Hz", "20 Hz"},
        {"p1_pitch", 200.0f, "99999 kHz", "5.00 kHz"},
        {"p1_pan", 0.0f, "R 250", "R 100"},
        {"gain", -6.0f, "−30 dB", "-24.0 dB"},
        // No number, a foreign unit or form: the value stays, even well above the minimum.
        {"p1_attack", 0.25f, "abc", nullptr},
        {"p1_attack", 0.25f, "", nullptr},
        {"p1_attack", 0.25f, "ms", nullptr},
        {"p1_attack", 0.25f, "−", nullptr},
        {"p1_attack", 0.25f, "L 20", nullptr},
        {"p1_cutoff", 5000.0f, "abc", nullptr},
        {"p1_pan", -0.3f, "links", nullptr},
        {"p1_mix", 0.3f, "0 : 0", nullptr},
        {"gain", -6.0f, "laut", nullptr},
    };

    RumbeloProcessor processor;

    for (const auto& c : cases)
    {
        auto* parameter = processor.apvts.getParameter (c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        SCOPED_TRACE (juce::String (c.id) + " \"" + utf8 (c.typed) + "\"");

        parameter->setValueNotifyingHost (parameter->convertTo0to1 (c.before));
        const float typedValue = parameter->getValueForText (utf8 (c.typed));

        if (c.after != nullptr)
            EXPECT_EQ (parameter->getText (typedValue, 0), utf8 (c.after));
        else
            EXPECT_EQ (typedValue, parameter->getValue());
    }
}
