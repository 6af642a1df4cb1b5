/*
 * Checks the processor's parameter layout: 339 parameters in a fixed order, with three globals
 * followed by 28 per pad for 12 pads. It also covers their IDs, display names, ranges, defaults
 * and text conversions, and the tree of per-pad groups that hosts see. LayoutFixture builds one
 * processor and gives indexed access to its flat parameter list, and indexOf turns a pad and a
 * field into a position in that list. The ParameterSpecs tests check each field's spec record
 * without a processor. That record holds the range, the choices, the text writer and reader, and
 * the skew derived from a centre value.
 */
#include "processor/ParameterLayout.h"
#include "ProcessorInspector.h"
#include "processor/FactoryKits.h"
#include "processor/PadFields.h"
#include "processor/ParameterSpecs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using drum::PadParam;

namespace
{
// The literals with umlauts are UTF-8 bytes in the source. Reading them as UTF-8 lets them compare
// equal to the parameter names.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

struct LayoutFixture : ::testing::Test
{
    RumbeloProcessor processor;
    // A reference to the processor's own array. It stays valid for the fixture's lifetime because
    // processor is declared, and so built, first.
    const juce::Array<juce::AudioProcessorParameter*>& params = processor.getParameters();

    juce::RangedAudioParameter* at (int index) const
    {
        // Null for any entry that is not a ranged parameter. Tests that dereference the result
        // rely on every entry being one.
        return dynamic_cast<juce::RangedAudioParameter*> (params[index]);
    }

    // Three globals come first, then 28 fields per pad. For example, pad 5 field 0 is at 3 + 140 =
    // 143, and the last entry (pad 11, field 27) is at 338.
    static int indexOf (int pad, PadParam param) { return 3 + 28 * pad + (int) param; }
};
} // namespace

TEST (ParameterIds, PadParameterIdJoinsPadNumberAndWord)
{
    EXPECT_EQ (drum::padParameterId (0, PadParam::pitch), "p1_pitch");
    EXPECT_EQ (drum::padParameterId (11, PadParam::room), "p12_room");
    EXPECT_EQ (drum::padParameterId (9, PadParam::noiseColour), "p10_noiseColour");

    // The expected words in PadParam order, which padParamIds must match entry by entry.
    const char* words[] = {"wave1", "pitch", "pitchEnv", "pitchDecay", "oscLevel", "wave2", "detune", "mix", "fm", "ring",
                           "noiseType", "noise", "noiseColour", "noiseDecay", "click", "filterType", "cutoff", "resonance",
                           "filterEnv", "filterDecay", "attack", "decay", "drive", "group", "level", "pan", "velocity", "room"};

    for (int j = 0; j < drum::numPadParams; ++j)
        EXPECT_STREQ (drum::padParamIds[j], words[j]);
}

TEST_F (LayoutFixture, HasAllParametersInOrderWithVersionHintOne)
{
    // 3 globals + 12 pads × 28 fields = 339.
    ASSERT_EQ (params.size(), 339);
    EXPECT_EQ (at (0)->getParameterID(), "pad");
    EXPECT_EQ (at (1)->getParameterID(), "roomSize");
    EXPECT_EQ (at (2)->getParameterID(), "gain");

    for (int pad = 0; pad < drum::numPads; ++pad)
        for (int j = 0; j < drum::numPadParams; ++j)
            EXPECT_EQ (at (indexOf (pad, (PadParam) j))->getParameterID(), drum::padParameterId (pad, (PadParam) j));

    for (auto* p : params)
        EXPECT_EQ (p->getVersionHint(), 1) << dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID();
}

TEST_F (LayoutFixture, OnlyThePadSelectionIsNotAutomatable)
{
    for (int i = 0; i < params.size(); ++i)
    {
        // Index 0 is the pad selection, the only parameter a host may not automate.
        EXPECT_EQ (params[i]->isAutomatable(), i != 0) << i;
        EXPECT_TRUE (params[i]->getLabel().isEmpty()) << i;
        EXPECT_EQ (params[i]->getCategory(), juce::AudioProcessorParameter::genericParameter) << i;
    }
}

TEST_F (LayoutFixture, PadParametersUseTheirRowsRangesAndTexts)
{
    for (int j = 0; j < drum::numPadParams; ++j)
    {
        const auto spec = specFor ((PadParam) j);
        auto* p = at (indexOf (5, (PadParam) j));

        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (p))
        {
            EXPECT_EQ (choice->choices, spec.choices);
            EXPECT_EQ (choice->getCurrentValueAsText(), spec.choices[choice->getIndex()]);
        }
        else
        {
            auto* number = dynamic_cast<juce::AudioParameterFloat*> (p);
            ASSERT_NE (number, nullptr);
            EXPECT_EQ (number->range.start, spec.range.start);
            EXPECT_EQ (number->range.end, spec.range.end);
            EXPECT_EQ (number->range.interval, spec.range.interval);
            EXPECT_EQ (number->range.skew, spec.range.skew);
            // The text at normalised 0.3 must equal the spec's writer applied to that position's
            // real value, so the parameter must use the spec's writer.
            EXPECT_EQ (p->getText (0.3f, 0), spec.toText (number->convertFrom0to1 (0.3f), 0));
        }
    }
}

TEST_F (LayoutFixture, GlobalParameters)
{
    auto* pad = dynamic_cast<juce::AudioParameterChoice*> (at (0));
    ASSERT_NE (pad, nullptr);
    EXPECT_EQ (pad->getName (100), "Pad");
    ASSERT_EQ (pad->choices.size(), 12);
    EXPECT_EQ (pad->choices[0], "Bassdrum");
    EXPECT_EQ (pad->choices[6], "HiHat zu");
    EXPECT_EQ (pad->choices[11], "Kuhglocke");
    EXPECT_EQ (pad->getIndex(), 0);

    auto* roomSize = dynamic_cast<juce::AudioParameterFloat*> (at (1));
    ASSERT_NE (roomSize, nullptr);
    EXPECT_EQ (roomSize->getName (100), utf8 ("Raumgröße"));
    EXPECT_EQ (roomSize->range.start, 0.0f);
    EXPECT_EQ (roomSize->range.end, 1.0f);
    EXPECT_EQ (roomSize->range.interval, 0.001f);
    EXPECT_EQ (roomSize->range.skew, 1.0f);
    EXPECT_EQ (roomSize->get(), 0.45f);
    // The default of 0.45 is written as a whole percentage.
    EXPECT_EQ (roomSize->getCurrentValueAsText(), "45 %");

    auto* gain = dynamic_cast<juce::AudioParameterFloat*> (at (2));
    ASSERT_NE (gain, nullptr);
    EXPECT_EQ (gain->getName (100), utf8 ("Lautstärke"));
    EXPECT_EQ (gain->range.start, -24.0f);
    EXPECT_EQ (gain->range.end, 6.0f);
    EXPECT_EQ (gain->range.interval, 0.1f);
    EXPECT_EQ (gain->range.skew, 1.0f);
    EXPECT_EQ (gain->get(), 0.0f);
    EXPECT_EQ (gain->getCurrentValueAsText(), "0.0 dB");
}

TEST_F (LayoutFixture, GroupsHoldTheirOwnPadsParameters)
{
    const auto& tree = processor.getParameterTree();
    // 15 top-level nodes: the three global parameters as direct entries, then one group per pad.
    ASSERT_EQ (tree.end() - tree.begin(), 15);

    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE (tree.begin()[i]->getParameter(), nullptr);
        EXPECT_EQ (tree.begin()[i]->getParameter(), params[i]);
    }

    for (int pad = 0; pad < drum::numPads; ++pad)
    {
        const auto* group = tree.begin()[3 + pad]->getGroup();
        ASSERT_NE (group, nullptr);
        EXPECT_EQ (group->getID(), "pad" + juce::String (pad + 1));
        // A group's name is the pad's 1-based number, a space and the pad's name from padTable.
        EXPECT_EQ (group->getName(), juce::String (pad + 1) + " " + utf8 (drum::padTable[pad].name));
        EXPECT_EQ (group->getSeparator(), " | ");

        const auto children = group->getParameters (true);
        ASSERT_EQ (children.size(), drum::numPadParams);

        for (int j = 0; j < drum::numPadParams; ++j)
            EXPECT_EQ (children[j], params[indexOf (pad, (PadParam) j)]);
    }
}

TEST_F (LayoutFixture, DisplayNames)
{
    // A pad parameter's name is the pad's 1-based number, its name, a colon and the field's spec
    // name.
    EXPECT_EQ (at (indexOf (6, PadParam::group))->getName (100), "7 HiHat zu: Sperrgruppe");
    EXPECT_EQ (at (indexOf (9, PadParam::cutoff))->getName (100), "10 Tom hoch: Cutoff");
    EXPECT_EQ (at (indexOf (0, PadParam::wave1))->getName (100), "1 Bassdrum: Osz 1 Welle");
    EXPECT_EQ (at (indexOf (11, PadParam::room))->getName (100), "12 Kuhglocke: Raum");
    EXPECT_EQ (at (indexOf (3, PadParam::noiseType))->getName (100), utf8 ("4 Klatschen: Geräusch Art"));
}

// Every pad parameter starts at kit 0's value. The parameter tree passes a float default
// through its normalised form once, so a float may differ in the last bits.
TEST_F (LayoutFixture, DefaultsComeFromKitZero)
{
    for (int pad = 0; pad < drum::numPads; ++pad)
    {
        const auto kit = drum::makeKitPreset (0, pad);

        for (int j = 0; j < drum::numPadParams; ++j)
        {
            const auto param = (PadParam) j;
            const float expected = drum::padFieldValue (kit, param);
            auto* p = at (indexOf (pad, param));

            if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (p))
            {
                EXPECT_EQ ((float) choice->getIndex(), expected) << p->getParameterID();
            }
            else
            {
                auto* number = dynamic_cast<juce::AudioParameterFloat*> (p);
                ASSERT_NE (number, nullptr) << p->getParameterID();
                // The tolerance is relative for magnitudes above 1 and absolute below. For
                // example, it is 4.8e-4 for a pitch of 48 and 1e-5 for a value of 0.2.
                EXPECT_NEAR (number->get(), expected, 1.0e-5f * std::max (1.0f, std::abs (expected))) << p->getParameterID();
                EXPECT_GE (expected, number->range.start) << p->getParameterID();
                EXPECT_LE (expected, number->range.end) << p->getParameterID();
            }
        }
    }

    // Kit 0 gives pad 1 a pitch shown as 48 Hz, and it puts pads 7 and 9 in group index 1.
    EXPECT_EQ (processor.apvts.getParameter ("p1_pitch")->getCurrentValueAsText(), "48 Hz");
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter ("p7_group"))->getIndex(), 1);
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter ("p9_group"))->getIndex(), 1);
}

TEST (ParameterSpecs, ChoiceRows)
{
    struct Row
    {
        PadParam param;
        const char* name;
        std::vector<const char*> choices;
    };

    const Row rows[] = {
        {PadParam::wave1, "Osz 1 Welle", {"Sinus", "Dreieck", "Sägezahn", "Rechteck"}},
        {PadParam::wave2, "Osz 2 Welle", {"Sinus", "Dreieck", "Sägezahn", "Rechteck"}},
        {PadParam::noiseType, "Geräusch Art", {"Weiß", "Metall", "Knistern", "Klatschen"}},
        {PadParam::filterType, "Filtertyp", {"Tiefpass", "Bandpass", "Hochpass"}},
        {PadParam::group, "Sperrgruppe", {"Aus", "A", "B", "C"}},
    };

    for (const auto& row : rows)
    {
        const auto spec = specFor (row.param);
        EXPECT_EQ (spec.name, utf8 (row.name));
        // Choice rows have no text writer or reader, because their texts come from the choice
        // list.
        EXPECT_FALSE ((bool) spec.toText);
        EXPECT_FALSE ((bool) spec.fromText);
        ASSERT_EQ (spec.choices.size(), (int) row.choices.size());

        for (int i = 0; i < spec.choices.size(); ++i)
            EXPECT_EQ (spec.choices[i], utf8 (row.choices[(size_t) i]));
    }
}

TEST (ParameterSpecs, FloatRows)
{
    struct Row
    {
        PadParam param;
        const char* name;
        float start, end, interval, centre; // centre 0: linear
        float value;                        // a value whose text is checked
        const char* text;
    };

    // The texts show how each unit rounds: pitch 55.5 as "56 Hz", 0.125 as "12 %", mix 0.125 as
    // "88 : 12" and colour 0.2 as "Dunkel 60 %". Detune and filterEnv write a typographic minus,
    // while level's -0.04 rounds to the ASCII "-0.0 dB".
    const Row rows[] = {
        {PadParam::pitch, "Tonhöhe", 20, 5000, 0.01f, 200, 55.5f, "56 Hz"},
        {PadParam::pitchEnv, "Tonhöhe Hülle", 0, 48, 0.01f, 0, 10, "+10.0 HT"},
        {PadParam::pitchDecay, "Tonhöhe Abfall", 0.002f, 1, 0.0001f, 0.05f, 0.05f, "50 ms"},
        {PadParam::oscLevel, "Osz Pegel", 0, 1, 0.001f, 0, 0.125f, "12 %"},
        {PadParam::detune, "Osz 2 Verstimmung", -24, 24, 0.01f, 0, -12.5f, "−12.5 HT"},
        {PadParam::mix, "Osz Mix", 0, 1, 0.001f, 0, 0.125f, "88 : 12"},
        {PadParam::fm, "FM", 0, 1, 0.001f, 0, 1, "100 %"},
        {PadParam::ring, "Ringmodulation", 0, 1, 0.001f, 0, 0.45f, "45 %"},
        {PadParam::noise, "Geräusch Pegel", 0, 1, 0.001f, 0, 0.45f, "45 %"},
        {PadParam::noiseColour, "Geräusch Farbe", 0, 1, 0.001f, 0, 0.2f, "Dunkel 60 %"},
        {PadParam::noiseDecay, "Geräusch Abfall", 0.005f, 3, 0.0001f, 0.2f, 1.5f, "1.50 s"},
        {PadParam::click, "Klick", 0, 1, 0.001f, 0, 0.45f, "45 %"},
        {PadParam::cutoff, "Cutoff", 20, 20000, 1, 1000, 12000, "12.00 kHz"},
        {PadParam::resonance, "Resonanz", 0, 1, 0.001f, 0, 0.45f, "45 %"},
        {PadParam::filterEnv, "Filter Hülle", -1, 1, 0.001f, 0, -0.5f, "−3.5 Okt"},
        {PadParam::filterDecay, "Filter Abfall", 0.002f, 2, 0.0001f, 0.1f, 0.0123f, "12.3 ms"},
        {PadParam::attack, "Anstieg", 0, 0.5f, 0.0001f, 0.02f, 0.002f, "2.0 ms"},
        {PadParam::decay, "Abfall", 0.01f, 5, 0.0001f, 0.4f, 0.25f, "250 ms"},
        {PadParam::drive, "Verzerrung", 0, 1, 0.001f, 0, 0.45f, "45 %"},
        {PadParam::level, "Pegel", -36, 6, 0.1f, 0, -0.04f, "-0.0 dB"},
        {PadParam::pan, "Panorama", -1, 1, 0.001f, 0, -0.15f, "L 15"},
        {PadParam::velocity, "Anschlag", 0, 1, 0.001f, 0, 0.45f, "45 %"},
        {PadParam::room, "Raum", 0, 1, 0.001f, 0, 0.45f, "45 %"},
    };

    for (const auto& row : rows)
    {
        const auto spec = specFor (row.param);
        const auto& r = spec.range;
        SCOPED_TRACE (row.name);
        EXPECT_EQ (spec.name, utf8 (row.name));
        EXPECT_TRUE (spec.choices.isEmpty());
        EXPECT_EQ (r.start, row.start);
        EXPECT_EQ (r.end, row.end);
        EXPECT_EQ (r.interval, row.interval);
        EXPECT_FALSE (r.symmetricSkew);
        ASSERT_TRUE ((bool) spec.toText);
        EXPECT_EQ (spec.toText (row.value, 0).toStdString(), row.text);

        // The row's reader reads its own text back, whatever the value now.
        ASSERT_TRUE ((bool) spec.fromText);
        // Only the text round trip is checked, not the value. For example, "56 Hz" must read back
        // to a value whose text is again "56 Hz", although the row's value was 55.5.
        const auto read = spec.fromText (utf8 (row.text), r.start);
        ASSERT_TRUE (read.has_value());
        EXPECT_EQ (spec.toText (*read, 0).toStdString(), row.text);

        // A linear row must have skew 1. For a centred row, the midpoint of the normalised range
        // must land on the centre within a relative 1e-5.
        if (row.centre == 0.0f)
            EXPECT_EQ (r.skew, 1.0f);
        else
            EXPECT_NEAR (r.convertFrom0to1 (0.5f), row.centre, row.centre * 1.0e-5f);
    }
}

TEST (ParameterSpecs, CentredSkewsToFourDecimals)
{
    struct Row
    {
        PadParam param;
        float skew;
    };

    // The skews expected for the centred rows, checked to within half a unit in the fourth
    // decimal.
    const Row rows[] = {{PadParam::pitch, 0.2088f}, {PadParam::pitchDecay, 0.2284f}, {PadParam::noiseDecay, 0.2537f}, {PadParam::cutoff, 0.2299f}, {PadParam::filterDecay, 0.2299f}, {PadParam::attack, 0.2153f}, {PadParam::decay, 0.2719f}};

    for (const auto& row : rows)
        EXPECT_NEAR (specFor (row.param).range.skew, row.skew, 0.00005f) << (int) row.param;
}

TEST (ParameterSpecs, RangeWithCentreMatchesJuceSkewForCentre)
{
    // rangeWithCentre must give the same skew as JUCE's setSkewForCentre for the same start, end
    // and centre. It must also keep the interval and a one-sided skew.
    const auto range = rangeWithCentre (20.0f, 20000.0f, 1000.0f, 1.0f);
    juce::NormalisableRange<float> reference (20.0f, 20000.0f, 1.0f);
    reference.setSkewForCentre (1000.0f);

    EXPECT_FLOAT_EQ (range.skew, reference.skew);
    EXPECT_EQ (range.interval, 1.0f);
    EXPECT_FALSE (range.symmetricSkew);
    EXPECT_NEAR (range.convertFrom0to1 (0.5f), 1000.0f, 0.01f);
}

TEST (ParameterSpecs, OutOfRangeGivesAnEmptyRecord)
{
    // Indices below 0 or from numPadParams up give an empty record: no name or choices, no text
    // functions and a linear 0 to 1 range.
    for (int bad : {-1, 28, 1000})
    {
        const auto spec = specFor ((PadParam) bad);
        EXPECT_TRUE (spec.name.isEmpty());
        EXPECT_TRUE (spec.choices.isEmpty());
        EXPECT_FALSE ((bool) spec.toText);
        EXPECT_FALSE ((bool) spec.fromText);
        EXPECT_EQ (spec.range.start, 0.0f);
        EXPECT_EQ (spec.range.end, 1.0f);
        EXPECT_EQ (spec.range.skew, 1.0f);
    }
}
