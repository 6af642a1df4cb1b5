/*
 * Pins makeRandomSound to exact results for known seeds of juce::Random, checks rules that must
 * hold for 5000 seeds, and checks that the processor's randomisePad writes a drawn sound into a
 * pad. Listed sounds carry four significant digits and are compared within half of the last digit;
 * whole numbers are compared exactly. A drawn sound keeps the choke group and the mix fields of
 * the sound passed in. Each call uses a known count of random numbers, so calls on one generator
 * continue one sequence.
 */
#include "../../processor/FactoryKits.h"
#include "../../processor/RandomSound.h"
#include "../../processor/RumbeloProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Pairs a pointer to a float member of PadSound with its listed value, so one loop can check any
// subset of fields.
struct FloatField
{
    const char* name;
    float drum::PadSound::*field;
    float expected;
};

// The same for the choice fields, which PadSound stores as 32-bit integers.
struct ChoiceField
{
    const char* name;
    int32_t drum::PadSound::*field;
    int32_t expected;
};

// The listed values carry four significant digits; a zero or a whole number is exact.
void expectListedValue (float actual, float expected, const char* name)
{
    if (expected == std::round (expected))
    {
        EXPECT_EQ (actual, expected) << name;
        return;
    }

    // Half a unit of the fourth significant digit: for 763.5 floor (log10) is 2, giving 0.5 ×
    // 10^-1 = 0.05; for 0.02078 it is -2, giving 0.5 × 10^-5.
    const auto halfLastDigit = 0.5 * std::pow (10.0, std::floor (std::log10 (std::abs ((double) expected))) - 3.0);
    EXPECT_NEAR (actual, expected, halfLastDigit) << name;
}

void expectSound (const drum::PadSound& sound,
                  std::initializer_list<FloatField> floats,
                  std::initializer_list<ChoiceField> choices)
{
    for (const auto& f : floats)
        expectListedValue (sound.*f.field, f.expected, f.name);

    for (const auto& c : choices)
        EXPECT_EQ (sound.*c.field, c.expected) << c.name;
}

TEST (RandomSound, SeedOneGivesTheListedSound)
{
    juce::Random random (1);
    // With a default PadSound as the current sound, the kept fields (level, pan, velocity, room,
    // group) come out at PadSound's own defaults below.
    const auto sound = drum::makeRandomSound (random, drum::PadSound {});

    expectSound (sound,
                 { { "pitch", &drum::PadSound::pitch, 763.5f },
                   { "pitchEnv", &drum::PadSound::pitchEnv, 28.59f },
                   { "pitchDecay", &drum::PadSound::pitchDecay, 0.02078f },
                   { "oscLevel", &drum::PadSound::oscLevel, 0.9727f },
                   { "detune", &drum::PadSound::detune, -6.0f },
                   { "mix", &drum::PadSound::mix, 0.3677f },
                   { "fm", &drum::PadSound::fm, 0.0f },
                   { "ring", &drum::PadSound::ring, 0.0f },
                   { "noise", &drum::PadSound::noise, 0.0f },
                   { "noiseColour", &drum::PadSound::noiseColour, 0.6207f },
                   { "noiseDecay", &drum::PadSound::noiseDecay, 0.1449f },
                   { "click", &drum::PadSound::click, 0.3495f },
                   { "cutoff", &drum::PadSound::cutoff, 995.8f },
                   { "resonance", &drum::PadSound::resonance, 0.691f },
                   { "filterEnv", &drum::PadSound::filterEnv, 0.0f },
                   { "filterDecay", &drum::PadSound::filterDecay, 0.3096f },
                   { "attack", &drum::PadSound::attack, 0.0f },
                   { "decay", &drum::PadSound::decay, 0.4993f },
                   { "drive", &drum::PadSound::drive, 0.0f },
                   { "level", &drum::PadSound::level, 0.0f },
                   { "pan", &drum::PadSound::pan, 0.0f },
                   { "velocity", &drum::PadSound::velocity, 0.6f },
                   { "room", &drum::PadSound::room, 0.15f } },
                 { { "wave1", &drum::PadSound::wave1, 0 },
                   { "wave2", &drum::PadSound::wave2, 2 },
                   { "noiseType", &drum::PadSound::noiseType, 1 },
                   { "filterType", &drum::PadSound::filterType, 0 },
                   { "group", &drum::PadSound::group, 0 } });
}

TEST (RandomSound, SeedOneNinetyFourGivesSilentOscillatorsAndAHighPass)
{
    // Seed 194 reaches the branch with silent oscillators and full noise, and filter type 2 with
    // its low cutoff range.
    juce::Random random (194);
    const auto sound = drum::makeRandomSound (random, drum::PadSound {});

    expectSound (sound,
                 { { "oscLevel", &drum::PadSound::oscLevel, 0.0f },
                   { "noise", &drum::PadSound::noise, 1.0f },
                   { "cutoff", &drum::PadSound::cutoff, 128.2f },
                   { "attack", &drum::PadSound::attack, 0.003858f },
                   { "drive", &drum::PadSound::drive, 0.08029f },
                   { "pitch", &drum::PadSound::pitch, 59.48f },
                   { "pitchEnv", &drum::PadSound::pitchEnv, 0.0f },
                   { "detune", &drum::PadSound::detune, 0.0f },
                   { "ring", &drum::PadSound::ring, 0.5527f },
                   { "filterEnv", &drum::PadSound::filterEnv, 0.5323f } },
                 { { "filterType", &drum::PadSound::filterType, 2 },
                   { "wave2", &drum::PadSound::wave2, 3 } });
}

TEST (RandomSound, KeepsChokeGroupAndMixFields)
{
    drum::PadSound current;
    // Each kept field is set away from its default, so a matching value in the result can only
    // have been copied from the current sound.
    current.group = 1;
    current.level = -6.0f;
    current.pan = 0.3f;
    current.velocity = 0.2f;
    current.room = 0.5f;

    juce::Random random (1);
    const auto sound = drum::makeRandomSound (random, current);

    EXPECT_EQ (sound.group, 1);
    EXPECT_EQ (sound.level, -6.0f);
    EXPECT_EQ (sound.pan, 0.3f);
    EXPECT_EQ (sound.velocity, 0.2f);
    EXPECT_EQ (sound.room, 0.5f);
}

// Seed 1 takes a second number for pitchEnv and oscLevel only (its other conditional fields
// have their fixed values), so it uses 23 + 2 numbers and the next one belongs to the caller.
TEST (RandomSound, FixedValuesTakeNoSecondNumber)
{
    juce::Random random (1);
    drum::makeRandomSound (random, drum::PadSound {});

    juce::Random reference (1);

    // A generator with the same seed, stepped 25 times, stands where makeRandomSound should have
    // left its own, so the next numbers must match.
    for (int i = 0; i < 25; ++i)
        reference.nextInt();

    EXPECT_EQ (random.nextInt(), reference.nextInt());
}

TEST (RandomSound, EverySeedKeepsTheRulesOfAUsableSound)
{
    // These seeds check ranges, not values: detune is a whole number in -12..24, silent
    // oscillators come with full noise, otherwise oscLevel is at least 0.5, the cutoff range
    // depends on whether filterType is 2, and attack is 0 or within 0.002..0.05.
    for (int seed = 0; seed < 5000; ++seed)
    {
        juce::Random random (seed);
        const auto s = drum::makeRandomSound (random, drum::PadSound {});
        SCOPED_TRACE (seed);

        EXPECT_EQ (s.detune, std::round (s.detune));
        EXPECT_GE (s.detune, -12.0f);
        EXPECT_LE (s.detune, 24.0f);

        if (s.oscLevel == 0.0f)
        {
            EXPECT_EQ (s.noise, 1.0f);
        }
        else
        {
            EXPECT_GE (s.oscLevel, 0.5f);
        }

        EXPECT_GE (s.cutoff, s.filterType == 2 ? 100.0f : 400.0f);
        EXPECT_LE (s.cutoff, s.filterType == 2 ? 6000.0f : 14000.0f);
        EXPECT_TRUE (s.attack == 0.0f || (s.attack >= 0.002f && s.attack <= 0.05f));
        EXPECT_TRUE (juce::isPositiveAndBelow (s.wave1, 4) && juce::isPositiveAndBelow (s.wave2, 4));
        EXPECT_TRUE (juce::isPositiveAndBelow (s.noiseType, 4) && juce::isPositiveAndBelow (s.filterType, 3));
    }
}

struct RandomisePad : ::testing::Test
{
    // Pad 4 starts from kit 0 with its group and four mix fields changed, so keeping them can be
    // told apart from resetting them to defaults or to the kit.
    RandomisePad()
    {
        auto sound = drum::makeKitPreset (0, 4);
        sound.group = 1;
        sound.level = -6.0f;
        sound.pan = 0.3f;
        sound.velocity = 0.2f;
        sound.room = 0.5f;
        processor.applyPadSound (4, sound);
    }

    RumbeloProcessor processor;
};

TEST_F (RandomisePad, WritesTheDrawnSoundAndKeepsTheFiveMixFields)
{
    // The pad's sound before the call serves as the current sound for the reference draw, and both
    // results are read back through parameters, so any rounding on the way in applies to both.
    const auto before = processor.readPadSound (4);
    processor.random.setSeed (1);
    processor.randomisePad (4);

    RumbeloProcessor reference;
    juce::Random random (1);
    reference.applyPadSound (4, drum::makeRandomSound (random, before));

    const auto after = processor.readPadSound (4);
    EXPECT_EQ (after, reference.readPadSound (4));
    EXPECT_NEAR (after.pitch, 763.5f, 0.05f); // four significant digits
    EXPECT_EQ (after.detune, -6.0f);
    EXPECT_EQ (after.wave2, 2);

    EXPECT_EQ (after.group, 1);
    EXPECT_EQ (after.level, before.level);
    EXPECT_EQ (after.pan, before.pan);
    EXPECT_EQ (after.velocity, before.velocity);
    EXPECT_EQ (after.room, before.room);
    // Level and pan went through a parameter and back, so they are compared with their set values
    // within a small tolerance.
    EXPECT_NEAR (after.level, -6.0f, 1.0e-5f);
    EXPECT_NEAR (after.pan, 0.3f, 1.0e-6f);
}

TEST_F (RandomisePad, TwoCallsContinueOneSequence)
{
    const auto startOfPad0 = processor.readPadSound (0);
    const auto startOfPad1 = processor.readPadSound (1);

    // The processor's generator is not reseeded between the two calls, so pad 1 gets the second
    // sound of seed 1, which the reference reproduces by drawing twice from one generator.
    processor.random.setSeed (1);
    processor.randomisePad (0);
    processor.randomisePad (1);

    RumbeloProcessor reference;
    juce::Random random (1);
    reference.applyPadSound (0, drum::makeRandomSound (random, startOfPad0));
    reference.applyPadSound (1, drum::makeRandomSound (random, startOfPad1));

    EXPECT_EQ (processor.readPadSound (0), reference.readPadSound (0));
    EXPECT_EQ (processor.readPadSound (1), reference.readPadSound (1));
    EXPECT_NE (processor.readPadSound (1).pitch, processor.readPadSound (0).pitch);
}

TEST_F (RandomisePad, PadsThatDoNotExistDrawNothing)
{
    processor.random.setSeed (5);

    // Pads -1 and 12 lie outside 0..11; the generator must still give the first number of seed 5,
    // proving no number was drawn for them.
    for (int pad : { -1, 12 })
        processor.randomisePad (pad);

    EXPECT_EQ (processor.random.nextInt(), juce::Random (5).nextInt());
}

} // namespace
