/*
 * Checks the parameter list a VST3 host sees. The instrument's own parameters must each be found
 * by JUCE ID, sit beside exactly the client's additions, and carry the expected names and
 * automatability. Value texts must match kit 0's defaults and follow values the host sets. Each
 * test gets a fresh instance from the fixture, so one test's edits never reach another.
 */
#include "ExpectedLayout.h"
#include "HostedInstrument.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

class HostedParameters : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests use instance
    // without checking it again.
    void SetUp() override
    {
        instance = hosted::instantiate();
        ASSERT_NE (instance, nullptr);
    }

    std::unique_ptr<juce::AudioPluginInstance> instance;
};

// The VST3 client adds its own parameters after the instrument's: a bypass, the program
// selector, and 16 channels x 130 hidden MIDI-controller parameters through which a VST3
// host delivers controllers (such as 120 and 121) to the instrument.
TEST_F (HostedParameters, OwnParametersAndTheClientsAdditions)
{
    // The total expected is the own parameters, then bypass and program, then these 2080.
    constexpr int midiControllerParameters = 16 * 130;
    auto& all = instance->getParameters();
    EXPECT_EQ (all.size(), expected::numOwnParameters + 2 + midiControllerParameters);

    std::set<juce::AudioProcessorParameter*> own;

    for (int i = 0; i < expected::numOwnParameters; ++i)
        own.insert (hosted::findParameter (*instance, expected::parameterId (i)));

    // findParameter gives nullptr for an unknown ID. Erasing it leaves only real matches, so a
    // missing ID, or two IDs that resolve to one parameter, leaves the set short of
    // numOwnParameters.
    own.erase (nullptr);
    ASSERT_EQ ((int) own.size(), expected::numOwnParameters);

    int bypass = 0, program = 0, controllers = 0;

    for (auto* parameter : all)
    {
        // Own parameters are skipped so that one named like a client addition is never counted as
        // one.
        if (own.count (parameter) != 0)
            continue;

        auto name = parameter->getName (128);
        // Each bool adds 0 or 1. The bypass counts only if it is the instance's bypass parameter
        // and is also named "Bypass".
        bypass += parameter == instance->getBypassParameter() && name == "Bypass";
        program += name == "Program";
        controllers += name.startsWith ("MIDI CC ") && ! parameter->isAutomatable();
    }

    EXPECT_EQ (bypass, 1);
    EXPECT_EQ (program, 1);
    EXPECT_EQ (controllers, midiControllerParameters);
}

TEST_F (HostedParameters, GermanNamesAndOnlyThePadChoiceNotAutomatable)
{
    for (int i = 0; i < expected::numOwnParameters; ++i)
    {
        auto id = expected::parameterId (i);
        auto* parameter = hosted::findParameter (*instance, id);
        ASSERT_NE (parameter, nullptr) << id;
        EXPECT_EQ (parameter->getName (128), expected::parameterName (i)) << id;
        // Among the own parameters, only "pad" must report itself as not automatable.
        EXPECT_EQ (parameter->isAutomatable(), id != "pad") << id;
    }

    // Written out as well, in case the expected table itself went wrong.
    const std::pair<const char*, const char*> spotChecks[]{
        {"p1_pitch", "1 Bassdrum: Tonhöhe"},
        {"p7_group", "7 HiHat zu: Sperrgruppe"},
        {"p10_cutoff", "10 Tom hoch: Cutoff"},
        {"p12_room", "12 Kuhglocke: Raum"},
        {"roomSize", "Raumgröße"},
        {"gain", "Lautstärke"},
    };

    // fromUTF8 is needed because the literals hold non-ASCII characters such as ö.
    for (auto& [id, name] : spotChecks)
        EXPECT_EQ (hosted::findParameter (*instance, id)->getName (128), juce::String::fromUTF8 (name)) << id;
}

// One expected display text per ID. The text is converted with fromUTF8 before comparing, so it
// may hold characters such as U+2212.
struct TextCase
{
    const char* id;
    const char* text; // UTF-8
};

// Default value texts as the host shows them: the defaults are kit 0, "Analog-Klassik".
TEST_F (HostedParameters, DefaultValueTexts)
{
    // getCurrentValueAsText formats the value the host holds now, so these rows hold only for a
    // fresh instance still on kit 0.
    const TextCase cases[]{
        {"pad", "Bassdrum"},
        {"roomSize", "45 %"},
        {"gain", "0.0 dB"},
        {"p1_pitch", "48 Hz"},
        {"p1_wave1", "Sinus"},
        {"p1_pitchEnv", "+30.0 HT"},
        {"p1_pitchDecay", "22 ms"},
        {"p1_decay", "750 ms"},
        {"p2_wave1", "Dreieck"},
        {"p2_detune", "+21.5 HT"},
        {"p2_mix", "55 : 45"},
        {"p2_noiseColour", "Hell 60 %"},
        {"p2_filterType", "Hochpass"},
        {"p2_level", "-5.0 dB"},
        {"p2_pan", "R 15"},
        {"p3_noiseDecay", "260 ms"},
        {"p4_noiseType", "Klatschen"},
        {"p4_pan", "L 10"},
        {"p5_cutoff", "2.50 kHz"},
        {"p5_filterEnv", "+4.2 Okt"},
        {"p7_group", "A"},
        {"p9_group", "A"},
        {"p8_group", "Aus"},
        {"p8_pan", "Mitte"},
        {"p11_decay", "1.20 s"},
        {"p11_noiseDecay", "1.60 s"},
        {"p12_room", "15 %"},
    };

    for (auto& c : cases)
    {
        auto* parameter = hosted::findParameter (*instance, c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        EXPECT_EQ (parameter->getCurrentValueAsText(), juce::String::fromUTF8 (c.text)) << c.id;
    }
}

TEST_F (HostedParameters, ValueTextsFollowTheHostsValue)
{
    auto* detune = hosted::findParameter (*instance, "p1_detune");
    auto* filterEnv = hosted::findParameter (*instance, "p1_filterEnv");
    auto* pad = hosted::findParameter (*instance, "pad");

    // The minus sign of semitones and octaves is U+2212.
    EXPECT_EQ (detune->getText (0.0f, 32), juce::String::fromUTF8 ("−24.0 HT"));
    EXPECT_EQ (filterEnv->getText (0.0f, 32), juce::String::fromUTF8 ("−7.0 Okt"));
    EXPECT_EQ (filterEnv->getText (1.0f, 32), "+7.0 Okt");
    EXPECT_EQ (pad->getText (1.0f, 32), "Kuhglocke");

    // Setting 1.0, the last pad choice, through the host and reading the current text back checks
    // that getCurrentValueAsText follows the host-side value, in line with getText (1.0f) above.
    pad->setValueNotifyingHost (1.0f);
    EXPECT_EQ (pad->getCurrentValueAsText(), "Kuhglocke");
}

} // namespace
