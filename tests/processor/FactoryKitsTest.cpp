/*
 * Pins the factory kit presets from makeKitPreset field by field: the kit names and kit 0's sound
 * for each pad as differences from a default PadSound. It also checks the exact float results of
 * the other kits' edits, choke groups, the fifth kit, and arguments outside the ranges. Fields are
 * read through padFieldValue over PadParam indices 0 to numPadParams - 1, so a comparison covers
 * every field without naming PadSound's members. All comparisons use exact float equality.
 */
#include "processor/FactoryKits.h"
#include "processor/PadFields.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using drum::makeKitPreset;
using drum::PadParam;
using drum::PadSound;

namespace
{
using Fields = std::vector<std::pair<PadParam, float>>;

// Every field of `sound` equals the basic sound, except the listed ones, which must hold
// exactly the listed values.
void expectBasicSoundExcept (const PadSound& sound, const Fields& changed, const std::string& where)
{
    // A default-constructed PadSound is the baseline for every field that is not listed.
    const PadSound basic;

    for (int j = 0; j < drum::numPadParams; ++j)
    {
        const auto param = (PadParam) j;
        float expected = drum::padFieldValue (basic, param);

        // If a field is listed more than once, the later entry wins, because the loop keeps the
        // last match.
        for (const auto& [p, value] : changed)
            if (p == param)
                expected = value;

        // The field index is printed so a failure names the PadParam by number.
        EXPECT_EQ (drum::padFieldValue (sound, param), expected) << where << ", field " << j;
    }
}

float field (int kit, int pad, PadParam param)
{
    // Builds a whole preset and reads one field from it.
    return drum::padFieldValue (makeKitPreset (kit, pad), param);
}
} // namespace

TEST (FactoryKits, NamesInKitOrder)
{
    // Entries are in kit index order, 0 to 4.
    const char* expected[] = {"Analog-Klassik", "Techno", "Industrie", "Weltraum", "Grundklang"};

    for (int kit = 0; kit < drum::numKits; ++kit)
        EXPECT_STREQ (drum::kitNames[kit], expected[kit]);
}

TEST (FactoryKits, KitZeroIsTheBaseSoundOfEveryPad)
{
    using P = PadParam;
    // Shared fields: toms for pads 5, 7 and 9, and hats for pads 6 and 8.
    const Fields toms = {{P::pitchEnv, 10}, {P::pitchDecay, 0.06f}, {P::wave2, 1}, {P::detune, 12}, {P::mix, 0.15f}, {P::noise, 0.08f}, {P::noiseColour, 0.4f}, {P::noiseDecay, 0.05f}, {P::click, 0.15f}, {P::cutoff, 4000}, {P::level, -2}, {P::room, 0.2f}};
    const Fields hats = {{P::oscLevel, 0}, {P::noiseType, 1}, {P::noise, 1}, {P::click, 0.1f}, {P::filterType, 2}, {P::cutoff, 7000}, {P::resonance, 0.2f}, {P::decay, 0.05f}, {P::group, 1}, {P::pan, 0.3f}, {P::room, 0.1f}};
    // Appends a pad's own fields to a copy of the shared list; none of the extras used below
    // repeat a shared field.
    const auto with = [] (Fields base, const Fields& extra)
    {
        base.insert (base.end(), extra.begin(), extra.end());
        return base;
    };

    // One entry per pad, from pad 0 to pad 11; an entry with few fields means the pad is mostly
    // the default sound.
    const std::vector<Fields> base = {
        {{P::pitch, 48}, {P::pitchEnv, 30}, {P::pitchDecay, 0.022f}, {P::click, 0.25f}, {P::cutoff, 3500}, {P::decay, 0.75f}, {P::drive, 0.15f}, {P::velocity, 0.55f}, {P::room, 0.04f}},
        {{P::wave1, 1}, {P::pitch, 480}, {P::pitchEnv, 3}, {P::pitchDecay, 0.005f}, {P::detune, 21.5f}, {P::mix, 0.45f}, {P::noise, 0.25f}, {P::noiseColour, 0.8f}, {P::noiseDecay, 0.025f}, {P::click, 0.5f}, {P::filterType, 2}, {P::cutoff, 320}, {P::resonance, 0.3f}, {P::decay, 0.05f}, {P::drive, 0.3f}, {P::level, -5}, {P::pan, 0.15f}, {P::room, 0.1f}},
        {{P::wave1, 1}, {P::pitch, 185}, {P::pitchEnv, 7}, {P::pitchDecay, 0.02f}, {P::oscLevel, 0.8f}, {P::detune, 9}, {P::mix, 0.4f}, {P::noise, 0.85f}, {P::noiseColour, 0.62f}, {P::noiseDecay, 0.26f}, {P::click, 0.3f}, {P::cutoff, 9500}, {P::decay, 0.14f}, {P::drive, 0.1f}, {P::level, -2}, {P::room, 0.2f}},
        {{P::oscLevel, 0}, {P::noiseType, 3}, {P::noise, 1}, {P::noiseColour, 0.55f}, {P::noiseDecay, 0.24f}, {P::filterType, 1}, {P::cutoff, 1200}, {P::resonance, 0.35f}, {P::decay, 0.05f}, {P::level, 1}, {P::pan, -0.1f}, {P::room, 0.3f}},
        {{P::wave1, 3}, {P::pitch, 120}, {P::pitchEnv, 48}, {P::pitchDecay, 0.06f}, {P::oscLevel, 0.8f}, {P::wave2, 2}, {P::detune, 7}, {P::mix, 0.3f}, {P::cutoff, 2500}, {P::resonance, 0.6f}, {P::filterEnv, 0.6f}, {P::filterDecay, 0.08f}, {P::drive, 0.2f}, {P::level, -8}, {P::pan, 0.25f}, {P::room, 0.25f}},
        with (toms, {{P::pitch, 85}, {P::decay, 0.55f}, {P::pan, -0.3f}}),
        with (hats, {{P::noiseDecay, 0.06f}, {P::level, -5}}),
        with (toms, {{P::pitch, 125}, {P::decay, 0.45f}, {P::pan, 0}}),
        with (hats, {{P::noiseDecay, 0.5f}, {P::level, -6}}),
        with (toms, {{P::pitch, 180}, {P::decay, 0.38f}, {P::pan, 0.3f}}),
        {{P::wave1, 3}, {P::pitch, 560}, {P::oscLevel, 0.25f}, {P::wave2, 3}, {P::detune, 6}, {P::ring, 0.8f}, {P::noiseType, 1}, {P::noise, 1}, {P::noiseColour, 0.8f}, {P::noiseDecay, 1.6f}, {P::filterType, 2}, {P::cutoff, 5000}, {P::decay, 1.2f}, {P::level, -7}, {P::pan, -0.25f}, {P::room, 0.3f}},
        {{P::wave1, 3}, {P::pitch, 540}, {P::wave2, 3}, {P::detune, 6.8f}, {P::mix, 0.5f}, {P::filterType, 1}, {P::cutoff, 1600}, {P::resonance, 0.4f}, {P::decay, 0.22f}, {P::level, -6}, {P::pan, 0.2f}},
    };

    for (int pad = 0; pad < drum::numPads; ++pad)
        expectBasicSoundExcept (makeKitPreset (0, pad), base[(size_t) pad], "pad " + std::to_string (pad));
}

// The kit edits are single-precision arithmetic on the base values; these are the bits
// that the arithmetic must produce, not values recomputed here.
TEST (FactoryKits, EditedFieldsAreBitExact)
{
    using P = PadParam;

    // One field of one kit's pad, together with the exact float it must hold.
    struct Case
    {
        int kit, pad;
        PadParam param;
        float expected;
    };

    // Values such as 0.060000002f and 0.80999994f are exact single-precision results, and they
    // differ from the nearest decimal literal; EXPECT_EQ therefore checks the rounding itself, not
    // closeness.
    const Case cases[] = {
        {1, 1, P::room, 0.060000002f},
        {1, 0, P::room, 0.024f},
        {1, 6, P::noiseDecay, 0.042f},
        {1, 8, P::noiseDecay, 0.35f},
        {1, 6, P::noiseColour, 0.62f},
        {1, 8, P::cutoff, 8500.0f},
        {1, 0, P::pitch, 52.0f},
        {1, 0, P::click, 0.55f},
        {1, 2, P::pitch, 210.0f},
        {1, 3, P::cutoff, 1500.0f},
        {1, 4, P::pitchDecay, 0.035f},
        {1, 4, P::decay, 0.18f},
        {1, 5, P::wave1, 1.0f},
        {1, 7, P::pitchEnv, 14.0f},
        {1, 9, P::drive, 0.2f},
        {2, 0, P::room, 0.24000001f},
        {2, 0, P::detune, -12.0f},
        {2, 0, P::wave2, 2.0f},
        {2, 0, P::fm, 0.3f},
        {2, 4, P::resonance, 0.8f},
        {2, 4, P::drive, 0.7f},
        {2, 4, P::room, 0.45f},
        {2, 4, P::level, -11.0f},
        {2, 10, P::level, -10.0f},
        {2, 10, P::drive, 0.5f},
        {2, 10, P::room, 0.5f},
        {2, 2, P::noiseType, 2.0f},
        {2, 2, P::ring, 0.4f},
        {2, 3, P::noiseType, 1.0f},
        {2, 3, P::filterType, 1.0f},
        {2, 7, P::wave2, 3.0f},
        {2, 9, P::fm, 0.45f},
        {2, 11, P::ring, 0.7f},
        {2, 11, P::detune, 11.0f},
        {3, 5, P::decay, 0.99f},
        {3, 7, P::decay, 0.80999994f},
        {3, 9, P::decay, 0.68399996f},
        {3, 5, P::wave2, 0.0f},
        {3, 7, P::pitchDecay, 0.12f},
        {3, 0, P::detune, 19.0f},
        {3, 0, P::pitchDecay, 0.05f},
        {3, 1, P::wave1, 0.0f},
        {3, 1, P::fm, 0.6f},
        {3, 2, P::filterEnv, 0.5f},
        {3, 4, P::pitchDecay, 0.18f},
        {3, 6, P::filterEnv, -0.3f},
        {3, 8, P::filterType, 1.0f},
        {3, 11, P::wave1, 0.0f},
        {3, 11, P::wave2, 0.0f},
        {3, 11, P::filterType, 0.0f},
        {3, 11, P::cutoff, 6000.0f},
        {3, 11, P::room, 0.45000002f},
        {3, 11, P::ring, 0.0f},
        {3, 11, P::mix, 0.5f},
        {3, 11, P::detune, 15.86f},
    };

    for (const auto& c : cases)
        EXPECT_EQ (field (c.kit, c.pad, c.param), c.expected)
            << "kit " << c.kit << " pad " << c.pad << " field " << (int) c.param;
}

TEST (FactoryKits, OnlyTheHiHatsAreInAChokeGroup)
{
    // In every kit, pads 6 and 8 are in group 1 and all others in group 0.
    for (int kit = 0; kit < drum::numKits; ++kit)
        for (int pad = 0; pad < drum::numPads; ++pad)
            EXPECT_EQ (makeKitPreset (kit, pad).group, (pad == 6 || pad == 8) ? 1 : 0) << kit << "/" << pad;
}

TEST (FactoryKits, GrundklangKeepsOnlyPanAndGroup)
{
    using P = PadParam;
    // Kit 4 lowers the level to -6 on each of these pads. The hat keeps its group and pan, and the
    // last pad keeps its pan; nothing else departs from the default sound.
    expectBasicSoundExcept (makeKitPreset (4, 6), {{P::group, 1}, {P::pan, 0.3f}, {P::level, -6}}, "pad 6");
    expectBasicSoundExcept (makeKitPreset (4, 0), {{P::level, -6}}, "pad 0");
    expectBasicSoundExcept (makeKitPreset (4, 10), {{P::pan, -0.25f}, {P::level, -6}}, "pad 10");
}

TEST (FactoryKits, ArgumentsOutsideTheRanges)
{
    using P = PadParam;

    // Kits 5 and -1 fall back to kit 0, checked on pad 3 across all fields.
    for (int kit : {5, -1})
        for (int j = 0; j < drum::numPadParams; ++j)
            EXPECT_EQ (field (kit, 3, (P) j), field (0, 3, (P) j)) << "kit " << kit << " field " << j;

    // Pads outside 0 to 11 get neither a kit 0 pad sound nor the default sound as is: kit 2 pad 12
    // has four changes, kit 4 pad -1 has only the -6 level, and kit 0 pad 99 is exactly the
    // default.
    expectBasicSoundExcept (makeKitPreset (2, 12), {{P::resonance, 0.3f}, {P::drive, 0.5f}, {P::room, 0.35000002f}, {P::level, -3}}, "kit 2 pad 12");
    expectBasicSoundExcept (makeKitPreset (4, -1), {{P::level, -6}}, "kit 4 pad -1");
    expectBasicSoundExcept (makeKitPreset (0, 99), {}, "kit 0 pad 99");
}
