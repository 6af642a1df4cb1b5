#include "../CommaLocale.h"
#include "ExpectedLayout.h"
#include "HostedInstrument.h"

#include <gtest/gtest.h>

// A host, or another plug-in in its process, may install a locale with a decimal comma. The
// instrument's value texts and saved states must stay the same bytes, and a state saved
// under any locale must come back exactly.

namespace
{

/** The value texts of every own continuous parameter at a spread of values. */
std::vector<std::string> valueTexts (juce::AudioPluginInstance& instance)
{
    std::vector<std::string> texts;

    for (int i = 0; i < expected::numOwnParameters; ++i)
    {
        auto* parameter = hosted::findParameter (instance, expected::parameterId (i));

        if (parameter != nullptr && ! parameter->isDiscrete())
            for (float value : {0.0f, 0.137f, 0.5f, 0.731f, 1.0f})
                texts.push_back ((parameter->getName (64) + ": " + parameter->getText (value, 64)).toStdString());
    }

    return texts;
}

juce::MemoryBlock save (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock block;
    instance.getStateInformation (block);
    return block;
}

TEST (HostedNumbers, ValueTextsAreTheSameUnderAnyLocale)
{
    auto instance = hosted::instantiate();
    ASSERT_NE (instance, nullptr);
    const auto classic = valueTexts (*instance);
    ASSERT_EQ (classic.size(), 278u * 5);

    for (const auto& c : commalocale::cases)
    {
        commalocale::Scoped comma (c.where);
        ASSERT_TRUE (comma.isInstalled()) << c.name;
        ASSERT_TRUE (commalocale::commaInForce()) << c.name;

        EXPECT_EQ (commalocale::differences (valueTexts (*instance), classic), "") << c.name;
    }
}

TEST (HostedNumbers, StatesAreTheSameBytesAndRestoreExactlyUnderAnyLocale)
{
    auto instance = hosted::instantiate();
    ASSERT_NE (instance, nullptr);

    const std::pair<const char*, float> edits[]{
        {"p1_pitch", 0.377f}, {"p2_detune", 0.613f}, {"p3_decay", 0.0421f},
        {"p5_cutoff", 0.5555f}, {"p8_pan", 0.291f}, {"gain", 0.7071f},
    };

    for (auto [id, value] : edits)
        hosted::findParameter (*instance, id)->setValueNotifyingHost (value);

    hosted::render (*instance, {});
    const auto classic = save (*instance);
    hosted::resync (*instance); // the host's own copies of the values, as the instrument keeps them
    const auto edited = hosted::ownValues (*instance);

    for (const auto& c : commalocale::cases)
    {
        commalocale::Scoped comma (c.where);
        ASSERT_TRUE (comma.isInstalled()) << c.name;

        const auto block = save (*instance);
        EXPECT_TRUE (block == classic) << c.name;

        auto fresh = hosted::instantiate();
        ASSERT_NE (fresh, nullptr);
        fresh->setStateInformation (block.getData(), (int) block.getSize());
        const auto restored = hosted::ownValues (*fresh);

        int lost = 0;

        for (auto [id, value] : edits)
            lost += hosted::findParameter (*fresh, id)->getValue() != hosted::findParameter (*instance, id)->getValue();

        EXPECT_EQ (lost, 0) << "edited values lost: " << c.name;
        EXPECT_EQ (restored, edited) << c.name;
    }
}

} // namespace
