#include "ExpectedLayout.h"
#include "HostedInstrument.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

class HostedTypedText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        instance = hosted::instantiate();
        ASSERT_NE (instance, nullptr);
    }

    /** The hosted float parameters of the instrument: all own parameters but the choices. */
    std::vector<juce::AudioProcessorParameter*> floatParameters()
    {
        const juce::StringArray choices{"pad", "wave1", "wave2", "noiseType", "filterType", "group"};
        std::vector<juce::AudioProcessorParameter*> result;

        for (int i = 0; i < expected::numOwnParameters; ++i)
        {
            const auto id = expected::parameterId (i);

            if (! choices.contains (id.fromFirstOccurrenceOf ("_", false, false)) && id != "pad")
                result.push_back (hosted::findParameter (*instance, id));
        }

        return result;
    }

    std::unique_ptr<juce::AudioPluginInstance> instance;
};

// A text without its digits: its unit, its side or middle word and its sign.
juce::String formOf (const juce::String& text)
{
    return text.removeCharacters ("0123456789.");
}

/** 1001 even steps of the normalised range, and the two values on either side of every
    place between them where the text changes its form (Hz to kHz, ms to s, "Mitte" to
    "L 2", a sign that appears), found by halving. */
std::vector<float> valuesToCheck (juce::AudioProcessorParameter& parameter)
{
    std::vector<float> values;

    for (int i = 0; i <= 1000; ++i)
        values.push_back ((float) i / 1000.0f);

    for (int i = 0; i < 1000; ++i)
    {
        float low = values[(size_t) i], high = values[(size_t) i + 1];
        const auto lowForm = formOf (parameter.getText (low, 1024));

        if (lowForm == formOf (parameter.getText (high, 1024)))
            continue;

        for (int halving = 0; halving < 30; ++halving)
        {
            const float middle = 0.5f * (low + high);

            if (formOf (parameter.getText (middle, 1024)) == lowForm)
                low = middle;
            else
                high = middle;
        }

        values.push_back (low);
        values.push_back (high);
    }

    return values;
}

// What the host shows for a value, typed back into the host, reads back to a value that
// shows the same text: for every float parameter, across its range and at every change of
// the text's form.
TEST_F (HostedTypedText, EveryShownTextReadsBackToItself)
{
    const auto parameters = floatParameters();
    ASSERT_EQ (parameters.size(), 2u + 12u * 23u);

    for (auto* parameter : parameters)
    {
        ASSERT_NE (parameter, nullptr);
        int mismatches = 0;
        juce::String first;

        for (float value : valuesToCheck (*parameter))
        {
            const auto text = parameter->getText (value, 1024);
            const auto readBack = parameter->getText (parameter->getValueForText (text), 1024);

            if (readBack != text && mismatches++ == 0)
                first = text + " -> " + readBack;
        }

        EXPECT_EQ (mismatches, 0) << parameter->getName (128) << ", first: " << first;
    }
}

// The host's text entry reads units, either minus, a comma and bare numbers as the editor
// does; text without a number leaves the value as it is.
TEST_F (HostedTypedText, TypedTextsAreReadAsMeant)
{
    struct Case
    {
        const char* id;
        const char* before; // typed first, to put the parameter there
        const char* typed;
        const char* after; // nullptr: the value stays exactly
    };

    const Case cases[] = {
        {"p1_attack", "50 ms", "250 ms", "250 ms"},
        {"p1_attack", "250 ms", "300", "300 ms"},
        {"p1_attack", "250 ms", "1 s", "500 ms"},
        {"p11_decay", "1.20 s", "2", "2.00 s"},
        {"p1_oscLevel", "50 %", "12 %", "12 %"},
        {"p1_detune", "0.00 HT", "−12.0 HT", "−12.0 HT"},
        {"p5_cutoff", "20 Hz", "1,5 kHz", "1.50 kHz"},
        {"p2_pan", "R 15", "20", "R 20"},
        {"p2_noiseColour", "Hell 60 %", "Dunkel 10", "Dunkel 10 %"},
        {"gain", "0.0 dB", "−6,5 dB", "-6.5 dB"},
        {"p1_attack", "250 ms", "abc", nullptr},
        {"p5_cutoff", "2.50 kHz", "", nullptr},
        {"p2_pan", "R 15", "rechts", nullptr},
    };

    for (const auto& c : cases)
    {
        auto* parameter = hosted::findParameter (*instance, c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        SCOPED_TRACE (juce::String (c.id) + " \"" + utf8 (c.typed) + "\"");

        parameter->setValueNotifyingHost (parameter->getValueForText (utf8 (c.before)));
        ASSERT_EQ (parameter->getCurrentValueAsText(), utf8 (c.before));

        const float typed = parameter->getValueForText (utf8 (c.typed));

        if (c.after != nullptr)
            EXPECT_EQ (parameter->getText (typed, 1024), utf8 (c.after));
        else
            EXPECT_FLOAT_EQ (typed, parameter->getValue());
    }
}

} // namespace
