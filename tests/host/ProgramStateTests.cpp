/*
 * Checks the factory programs and state saving through the VST3 hosting layer: the five kit names,
 * that a program change loads each kit's values, and that a saved state brings kit and hand edits
 * into a fresh instance. changeProgram pairs every change with a rendered block and a resync. The
 * change reaches the instrument only with a block, and the host's parameter objects lag behind it
 * until resync.
 */
#include "ExpectedLayout.h"
#include "HostedInstrument.h"

#include <gtest/gtest.h>

namespace
{

juce::String text (juce::AudioPluginInstance& instance, const char* id)
{
    // This reads the host-side parameter's text, which is why callers resync after a program
    // change before reading.
    return hosted::findParameter (instance, id)->getCurrentValueAsText();
}

/** A program change reaches the instrument with the next block. */
void changeProgram (juce::AudioPluginInstance& instance, int program)
{
    // Order matters: render delivers the change, and resync must follow it, or later texts still
    // show the previous kit.
    instance.setCurrentProgram (program);
    hosted::render (instance, {});
    hosted::resync (instance);
}

TEST (HostedPrograms, TheFiveKits)
{
    auto instance = hosted::instantiate();
    ASSERT_NE (instance, nullptr);

    ASSERT_EQ (instance->getNumPrograms(), 5);

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (instance->getProgramName (i), expected::kitNames[(size_t) i]);

    EXPECT_EQ (instance->getCurrentProgram(), 0);
}

TEST (HostedPrograms, ProgramChangeLoadsTheKit)
{
    auto instance = hosted::instantiate();
    ASSERT_NE (instance, nullptr);

    struct KitCase
    {
        int kit;
        const char* id;
        const char* text; // UTF-8
    };

    // Each row is a value that differs from the kit loaded before it.
    const KitCase cases[]{
        {1, "p1_pitch", "52 Hz"},
        {1, "p1_decay", "500 ms"},
        {1, "p7_noiseDecay", "42 ms"},
        {1, "p7_cutoff", "8.50 kHz"},
        {1, "p6_wave1", "Dreieck"},
        {2, "p5_resonance", "80 %"},
        {2, "p5_level", "-11.0 dB"},
        {2, "p4_noiseType", "Metall"},
        {3, "p12_cutoff", "6.00 kHz"},
        {3, "p12_filterType", "Tiefpass"},
        {3, "p7_filterEnv", "−2.1 Okt"},
        {4, "p1_level", "-6.0 dB"},
        {4, "p7_group", "A"},
        {4, "p7_pan", "R 30"},
        {0, "p1_pitch", "48 Hz"},
        {0, "p2_detune", "+21.5 HT"},
    };

    for (auto& c : cases)
    {
        // Rows are grouped by kit, so the program changes only when the kit column changes, and
        // later rows of a kit read the state already loaded.
        if (instance->getCurrentProgram() != c.kit)
            changeProgram (*instance, c.kit);

        EXPECT_EQ (instance->getCurrentProgram(), c.kit);
        EXPECT_EQ (text (*instance, c.id), juce::String::fromUTF8 (c.text)) << "kit " << c.kit << " " << c.id;
    }
}

TEST (HostedState, RestoresIntoAFreshInstance)
{
    auto source = hosted::instantiate();
    ASSERT_NE (source, nullptr);

    // A kit, then edits by hand on top of it: the restore must bring back the edits too.
    changeProgram (*source, 3);
    hosted::findParameter (*source, "gain")->setValueNotifyingHost (0.3f);
    hosted::findParameter (*source, "p2_pitch")->setValueNotifyingHost (0.7f);
    // 1.0 is the last group choice, which reads back as "C".
    hosted::findParameter (*source, "p12_group")->setValueNotifyingHost (1.0f);
    // With 12 pads the normalised steps are 1/11, so 5/11 selects index 5, shown after restoring
    // as "Tom tief".
    hosted::findParameter (*source, "pad")->setValueNotifyingHost (5.0f / 11.0f);
    hosted::render (*source, {});

    juce::MemoryBlock state;
    source->getStateInformation (state);
    // Saving comes first, and ownValues follows resync, so saved holds the values the instrument
    // itself has, not possibly stale host-side ones.
    hosted::resync (*source);
    auto saved = hosted::ownValues (*source);
    EXPECT_EQ (text (*source, "p12_group"), "C");

    auto restored = hosted::instantiate();
    ASSERT_NE (restored, nullptr);
    // Without this check the comparison after restoring could pass without proving anything, if
    // the edits matched a fresh instance.
    ASSERT_NE (hosted::ownValues (*restored), saved) << "the edits must differ from the defaults";

    restored->setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (hosted::ownValues (*restored), saved);
    // The program must come back as 3 even though hand edits changed values on top of that kit.
    EXPECT_EQ (restored->getCurrentProgram(), 3);
    EXPECT_EQ (text (*restored, "pad"), "Tom tief");
    EXPECT_EQ (text (*restored, "p12_group"), "C");
}

} // namespace
