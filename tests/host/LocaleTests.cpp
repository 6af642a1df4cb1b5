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

const std::pair<const char*, float> edits[]{
    {"p1_pitch", 0.377f},
    {"p2_detune", 0.613f},
    {"p3_decay", 0.0421f},
    {"p5_cutoff", 0.5555f},
    {"p8_pan", 0.291f},
    {"gain", 0.7071f},
};

/** A new instance with the edits above. It must be new: after a restore the instrument hands
    back the restored text of every value it has not changed since, whatever the locale. */
std::unique_ptr<juce::AudioPluginInstance> editedInstance()
{
    auto instance = hosted::instantiate();

    if (instance != nullptr)
    {
        for (auto [id, value] : edits)
            hosted::findParameter (*instance, id)->setValueNotifyingHost (value);

        hosted::render (*instance, {});
    }

    return instance;
}

TEST (HostedNumbers, StatesAreTheSameBytesAndRestoreExactlyUnderAnyLocale)
{
    auto source = editedInstance();
    ASSERT_NE (source, nullptr);
    const auto classic = save (*source);

    auto reference = hosted::instantiate();
    ASSERT_NE (reference, nullptr);
    reference->setStateInformation (classic.getData(), (int) classic.getSize());
    const auto expectedValues = hosted::ownValues (*reference);

    for (const auto& c : commalocale::cases)
    {
        commalocale::Scoped comma (c.where);
        ASSERT_TRUE (comma.isInstalled()) << c.name;

        auto edited = editedInstance();
        ASSERT_NE (edited, nullptr);
        const auto block = save (*edited);
        EXPECT_TRUE (block == classic) << c.name;

        auto restored = hosted::instantiate();
        ASSERT_NE (restored, nullptr);
        restored->setStateInformation (block.getData(), (int) block.getSize());

        int lost = 0;

        for (auto [id, value] : edits)
            lost += hosted::findParameter (*restored, id)->getValue() != hosted::findParameter (*reference, id)->getValue();

        EXPECT_EQ (lost, 0) << "of " << std::size (edits) << " edited values: " << c.name;
        EXPECT_EQ (hosted::ownValues (*restored), expectedValues) << c.name;
    }
}

} // namespace
