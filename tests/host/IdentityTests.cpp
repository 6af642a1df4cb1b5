/*
 * Checks, through the VST3 hosting helpers alone, what a host learns before playing: the
 * description read from the bundle's factory, and the bus and MIDI layout of a freshly
 * instantiated instance.
 */
#include "ExpectedLayout.h"
#include "HostedInstrument.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

TEST (HostedIdentity, DescriptionFromTheBundle)
{
    auto description = hosted::describe();

    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_EQ (description.name, "Rumbelos Haven");
    EXPECT_EQ (description.manufacturerName, "Velmo Soft");
    EXPECT_EQ (description.version, "1.0.0");
    EXPECT_TRUE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 0);
    EXPECT_EQ (description.numOutputChannels, 2);

    // The category is a "|"-separated list, so it is split and tested for membership, which lets
    // other subcategories sit beside these two.
    auto categories = juce::StringArray::fromTokens (description.category, "|", {});
    EXPECT_TRUE (categories.contains ("Instrument")) << description.category;
    EXPECT_TRUE (categories.contains ("Drum")) << description.category;
}

TEST (HostedIdentity, OneStereoOutputNoInputMidiIn)
{
    auto instance = hosted::instantiate();
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getName(), "Rumbelos Haven");
    EXPECT_EQ (instance->getBusCount (true), 0);
    // ASSERT, not EXPECT, because getBus (false, 0) below needs at least one output bus.
    ASSERT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (instance->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (instance->getTotalNumInputChannels(), 0);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
}

} // namespace
