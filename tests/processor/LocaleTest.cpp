#include "../../processor/RumbeloProcessor.h"
#include "../CommaLocale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A host may install a locale with a decimal comma in the process. What the instrument writes
// (value texts, saved states) must stay the same bytes, and a state must come back exactly.

namespace
{

/** Every float parameter's value text at a spread of values, in layout order. */
std::vector<std::string> valueTexts (RumbeloProcessor& processor)
{
    std::vector<std::string> texts;

    for (auto* parameter : processor.getParameters())
        if (dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr)
            for (float value : {0.0f, 0.137f, 0.5f, 0.731f, 1.0f})
                texts.push_back ((parameter->getName (64) + ": " + parameter->getText (value, 64)).toStdString());

    return texts;
}

std::vector<float> values (RumbeloProcessor& processor)
{
    std::vector<float> result;

    for (auto* parameter : processor.getParameters())
        result.push_back (parameter->getValue());

    return result;
}

juce::MemoryBlock save (RumbeloProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

/** Kit 3 with hand edits that leave long decimals in the state. */
struct NumbersAnyLocale : ::testing::Test
{
    NumbersAnyLocale()
    {
        processor.loadKit (3);
        processor.getPadParameter (2, drum::PadParam::pitch)->setValueNotifyingHost (0.377f);
        processor.getPadParameter (5, drum::PadParam::pan)->setValueNotifyingHost (0.613f);
        processor.getPadParameter (11, drum::PadParam::decay)->setValueNotifyingHost (0.0421f);
        processor.apvts.getParameter ("gain")->setValueNotifyingHost (0.7071f);
    }

    RumbeloProcessor processor;
};

TEST_F (NumbersAnyLocale, ValueTextsAreTheSame)
{
    const auto classic = valueTexts (processor);

    for (const auto& c : commalocale::cases)
    {
        commalocale::Scoped comma (c.where);
        ASSERT_TRUE (comma.isInstalled()) << c.name;
        ASSERT_TRUE (commalocale::commaInForce()) << c.name;

        EXPECT_EQ (commalocale::differences (valueTexts (processor), classic), "") << c.name;
    }
}

TEST_F (NumbersAnyLocale, SavedStatesAreTheSameBytesAndRestoreExactly)
{
    const auto classic = save (processor);
    const auto edited = values (processor);

    for (const auto& c : commalocale::cases)
    {
        commalocale::Scoped comma (c.where);
        ASSERT_TRUE (comma.isInstalled()) << c.name;

        const auto block = save (processor);
        EXPECT_TRUE (block == classic) << c.name;

        RumbeloProcessor fresh;
        fresh.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (values (fresh), edited) << c.name;
        EXPECT_EQ (fresh.getCurrentProgram(), 3) << c.name;
    }
}

} // namespace
