/*
 * Pins the layout, defaults and equality of PadSound, and the fixed map from MIDI notes to pads.
 * The fields table ties each PadParam to the offset of its field. The layout test requires each
 * field to sit at its parameter index times four bytes. The equality test uses the same table to
 * nudge one field at a time by its smallest step and demands that the sounds then differ. The map
 * tests check padTable's names and notes, and midiNoteToPad on pad notes, aliases and out-of-range
 * values.
 */
#include "engine/PadSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>

using drum::PadParam;
using drum::PadSound;

namespace
{

// isChoice marks the int32 fields, which nudge steps as integers; every other field is a float.
struct FieldCase
{
    PadParam param;
    std::size_t offset;
    bool isChoice;
};

// Every field with its parameter: the table also pins the field order to the PadParam order.
const FieldCase fields[] = {
    {PadParam::wave1, offsetof (PadSound, wave1), true},
    {PadParam::pitch, offsetof (PadSound, pitch), false},
    {PadParam::pitchEnv, offsetof (PadSound, pitchEnv), false},
    {PadParam::pitchDecay, offsetof (PadSound, pitchDecay), false},
    {PadParam::oscLevel, offsetof (PadSound, oscLevel), false},
    {PadParam::wave2, offsetof (PadSound, wave2), true},
    {PadParam::detune, offsetof (PadSound, detune), false},
    {PadParam::mix, offsetof (PadSound, mix), false},
    {PadParam::fm, offsetof (PadSound, fm), false},
    {PadParam::ring, offsetof (PadSound, ring), false},
    {PadParam::noiseType, offsetof (PadSound, noiseType), true},
    {PadParam::noise, offsetof (PadSound, noise), false},
    {PadParam::noiseColour, offsetof (PadSound, noiseColour), false},
    {PadParam::noiseDecay, offsetof (PadSound, noiseDecay), false},
    {PadParam::click, offsetof (PadSound, click), false},
    {PadParam::filterType, offsetof (PadSound, filterType), true},
    {PadParam::cutoff, offsetof (PadSound, cutoff), false},
    {PadParam::resonance, offsetof (PadSound, resonance), false},
    {PadParam::filterEnv, offsetof (PadSound, filterEnv), false},
    {PadParam::filterDecay, offsetof (PadSound, filterDecay), false},
    {PadParam::attack, offsetof (PadSound, attack), false},
    {PadParam::decay, offsetof (PadSound, decay), false},
    {PadParam::drive, offsetof (PadSound, drive), false},
    {PadParam::group, offsetof (PadSound, group), true},
    {PadParam::level, offsetof (PadSound, level), false},
    {PadParam::pan, offsetof (PadSound, pan), false},
    {PadParam::velocity, offsetof (PadSound, velocity), false},
    {PadParam::room, offsetof (PadSound, room), false},
};

// Moves one field by the smallest step its type has.
void nudge (PadSound& sound, const FieldCase& field)
{
    // Raw byte address of the field. memcpy copies in and out of it, so the field is never read
    // through a pointer of the wrong type.
    auto* bytes = reinterpret_cast<unsigned char*> (&sound) + field.offset;

    if (field.isChoice)
    {
        int32_t value;
        std::memcpy (&value, bytes, sizeof value);
        // A choice moves by one, for example group 0 becomes 1.
        ++value;
        std::memcpy (bytes, &value, sizeof value);
    }
    else
    {
        float value;
        std::memcpy (&value, bytes, sizeof value);
        // The next float above the value: 200.0f moves by one unit in the last place, and 0.0f
        // becomes the smallest positive denormal. Equality must therefore compare exactly, with no
        // tolerance.
        value = std::nextafter (value, std::numeric_limits<float>::infinity());
        std::memcpy (bytes, &value, sizeof value);
    }
}

} // namespace

TEST (PadSound, FieldsFollowTheParameterOrder)
{
    // The table lists each parameter once, and the struct size of four bytes per parameter leaves
    // no room for padding.
    ASSERT_EQ (std::size (fields), static_cast<std::size_t> (drum::numPadParams));
    EXPECT_EQ (sizeof (PadSound), drum::numPadParams * 4u);

    // Each field sits at its parameter index times four, for example wave2 at index 5 is at byte
    // 20.
    for (const auto& field : fields)
        EXPECT_EQ (field.offset, static_cast<std::size_t> (field.param) * 4u) << static_cast<int> (field.param);
}

TEST (PadSound, DefaultIsTheBasicSound)
{
    const PadSound s;
    EXPECT_EQ (s.wave1, 0);
    EXPECT_EQ (s.wave2, 0);
    EXPECT_EQ (s.noiseType, 0);
    EXPECT_EQ (s.filterType, 0);
    EXPECT_EQ (s.group, 0);
    EXPECT_EQ (s.pitch, 200.0f);
    EXPECT_EQ (s.pitchEnv, 0.0f);
    EXPECT_EQ (s.pitchDecay, 0.05f);
    EXPECT_EQ (s.oscLevel, 1.0f);
    EXPECT_EQ (s.detune, 0.0f);
    EXPECT_EQ (s.mix, 0.0f);
    EXPECT_EQ (s.fm, 0.0f);
    EXPECT_EQ (s.ring, 0.0f);
    EXPECT_EQ (s.noise, 0.0f);
    EXPECT_EQ (s.noiseColour, 0.5f);
    EXPECT_EQ (s.noiseDecay, 0.2f);
    EXPECT_EQ (s.click, 0.0f);
    EXPECT_EQ (s.cutoff, 12000.0f);
    EXPECT_EQ (s.resonance, 0.1f);
    EXPECT_EQ (s.filterEnv, 0.0f);
    EXPECT_EQ (s.filterDecay, 0.1f);
    EXPECT_EQ (s.attack, 0.0f);
    EXPECT_EQ (s.decay, 0.3f);
    EXPECT_EQ (s.drive, 0.0f);
    EXPECT_EQ (s.level, 0.0f);
    EXPECT_EQ (s.pan, 0.0f);
    EXPECT_EQ (s.velocity, 0.6f);
    EXPECT_EQ (s.room, 0.15f);
}

// Tests both == and !=, in both argument orders for ==, so that an operator comparing only some
// fields fails.
TEST (PadSound, EveryFieldChangedByOneStepMakesSoundsDiffer)
{
    const PadSound basic;
    EXPECT_TRUE (basic == PadSound());
    EXPECT_FALSE (basic != PadSound());

    for (const auto& field : fields)
    {
        PadSound changed;
        nudge (changed, field);
        EXPECT_FALSE (changed == basic) << "field " << static_cast<int> (field.param);
        EXPECT_FALSE (basic == changed) << "field " << static_cast<int> (field.param);
        EXPECT_TRUE (changed != basic) << "field " << static_cast<int> (field.param);
    }
}

TEST (PadSound, NaNNeverEqualsAndSignedZerosDo)
{
    PadSound withNaN;
    withNaN.cutoff = std::numeric_limits<float>::quiet_NaN();
    const PadSound copy = withNaN;
    // NaN compares unequal even to itself. Equality is therefore a float comparison per field, not
    // a byte comparison.
    EXPECT_FALSE (withNaN == withNaN);
    EXPECT_FALSE (withNaN == copy);
    EXPECT_FALSE (withNaN == PadSound());

    PadSound negativeZero;
    negativeZero.pan = -0.0f;
    ASSERT_TRUE (std::signbit (negativeZero.pan));
    // Negative zero has different bits from 0.0f yet compares equal, which again rules out byte
    // comparison.
    EXPECT_TRUE (negativeZero == PadSound());
}

TEST (PadMap, TableHoldsTheTwelvePads)
{
    const struct
    {
        const char* name;
        int note;
    } expected[drum::numPads] = {
        {"Bassdrum", 36},
        {"Rimshot", 37},
        {"Snare", 38},
        {"Klatschen", 39},
        {"Zap", 40},
        {"Tom tief", 41},
        {"HiHat zu", 42},
        {"Tom mittel", 45},
        {"HiHat offen", 46},
        {"Tom hoch", 48},
        {"Becken", 49},
        {"Kuhglocke", 56},
    };

    for (int pad = 0; pad < drum::numPads; ++pad)
    {
        EXPECT_STREQ (drum::padTable[pad].name, expected[pad].name);
        EXPECT_EQ (drum::padTable[pad].gmNote, expected[pad].note);
        // The pad's own note must map back to that pad.
        EXPECT_EQ (drum::midiNoteToPad (expected[pad].note), pad);
    }
}

// Alias notes fold onto existing pads: 35 onto the bass drum, 43, 47 and 50 onto the toms, 44 onto
// the closed hat, and several notes from 51 to 59 onto the cymbal.
TEST (PadMap, NotesAndAliases)
{
    const struct
    {
        int note;
        int pad;
    } cases[] = {
        {35, 0},
        {36, 0},
        {37, 1},
        {38, 2},
        {39, 3},
        {40, 4},
        {41, 5},
        {43, 5},
        {42, 6},
        {44, 6},
        {45, 7},
        {47, 7},
        {46, 8},
        {48, 9},
        {50, 9},
        {49, 10},
        {51, 10},
        {52, 10},
        {53, 10},
        {55, 10},
        {57, 10},
        {59, 10},
        {56, 11},
        // No pad: the gaps between the cymbal aliases, the chromatic range, odd MIDI values.
        {54, -1},
        {58, -1},
        {34, -1},
        {60, -1},
        {72, -1},
        {0, -1},
        {127, -1},
        {128, -1},
        {-1, -1},
        {-36, -1},
        {std::numeric_limits<int>::min(), -1},
        {std::numeric_limits<int>::max(), -1},
    };

    // Extreme ints must return -1 without any arithmetic that overflows or indexes out of range.
    for (const auto& c : cases)
        EXPECT_EQ (drum::midiNoteToPad (c.note), c.pad) << "note " << c.note;
}
