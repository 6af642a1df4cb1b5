/*
 * Checks that the processor's saved state, its parameter tree as XML inside JUCE's binary wrapper,
 * restores every parameter and the kit, and that damaged or foreign blocks are handled. A snapshot
 * reads each parameter's raw value in parameter order plus the current kit, so comparing two
 * snapshots compares the whole state. Blocks come from save, from packing hand-written XML, or
 * from editing one PARAM child of a saved tree with stateWith. Rejected blocks must change
 * nothing; accepted blocks with bad values must leave each parameter finite and in range. A final
 * fuzz run then plays the instrument and checks the output stays finite.
 */
#include "../../processor/FactoryKits.h"
#include "../../processor/ParameterLayout.h"
#include "../../processor/RumbeloProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

struct Snapshot
{
    // Raw values in getParameters order, so an index from getParameterIndex addresses one
    // parameter's slot.
    std::vector<float> raw;
    int kit;

    bool operator== (const Snapshot& other) const { return raw == other.raw && kit == other.kit; }
};

std::vector<juce::RangedAudioParameter*> allParameters (RumbeloProcessor& processor)
{
    std::vector<juce::RangedAudioParameter*> result;

    for (auto* p : processor.getParameters())
        result.push_back (dynamic_cast<juce::RangedAudioParameter*> (p));

    return result;
}

float rawValue (RumbeloProcessor& processor, const juce::String& id)
{
    return processor.apvts.getRawParameterValue (id)->load();
}

Snapshot snapshot (RumbeloProcessor& processor)
{
    Snapshot s { {}, processor.getCurrentKit() };

    for (auto* parameter : allParameters (processor))
        s.raw.push_back (rawValue (processor, parameter->paramID));

    return s;
}

juce::MemoryBlock save (RumbeloProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restore (RumbeloProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

juce::MemoryBlock pack (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    // Wraps XML text in the same binary header that getStateInformation writes, so restore treats
    // it like a saved block.
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), block);
    return block;
}

std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

/** The saved state of `processor` with one PARAM child's value replaced by `value` (or the
    child removed when `value` is null). */
juce::MemoryBlock stateWith (RumbeloProcessor& processor, const juce::String& id, const char* value)
{
    auto xml = xmlOf (save (processor));
    auto* child = xml->getChildByAttribute ("id", id);

    if (value == nullptr)
        xml->removeChildElement (child, true);
    else
        child->setAttribute ("value", value);

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

void expectEveryParameterFiniteAndInRange (RumbeloProcessor& processor)
{
    for (auto* parameter : allParameters (processor))
    {
        // The raw value, as the audio thread reads it, is checked against the ends of the
        // parameter's own range.
        const auto raw = rawValue (processor, parameter->paramID);
        const auto& range = parameter->getNormalisableRange();
        ASSERT_TRUE (std::isfinite (raw)) << parameter->paramID;
        ASSERT_GE (raw, range.start) << parameter->paramID;
        ASSERT_LE (raw, range.end) << parameter->paramID;
    }
}

/** A processor at kit 3 with hand edits, so that neither defaults nor a kit explain its values. */
struct SavedState : ::testing::Test
{
    SavedState()
    {
        processor.loadKit (3);
        // These setters take normalised 0..1 values; gain at 0.25 is saved as -16.5 dB, as a later
        // test checks.
        processor.getPadParameter (2, drum::PadParam::pitch)->setValueNotifyingHost (0.77f);
        processor.getPadParameter (9, drum::PadParam::wave2)->setValueNotifyingHost (1.0f);
        processor.apvts.getParameter ("gain")->setValueNotifyingHost (0.25f);
        processor.setSelectedPad (7);
    }

    RumbeloProcessor processor;
};

TEST_F (SavedState, RestoreBringsBackEveryValueAndTheKit)
{
    const auto before = snapshot (processor);
    // 339 parameters, each saved as one PARAM child of the root, as the next test shows.
    ASSERT_EQ (before.raw.size(), 339u);
    const auto block = save (processor);

    // Loading another kit must change the snapshot, or the restore below would prove nothing.
    processor.loadKit (2);
    ASSERT_FALSE (snapshot (processor) == before);

    restore (processor, block);
    EXPECT_TRUE (snapshot (processor) == before);
    // The restored kit also becomes the current program.
    EXPECT_EQ (processor.getCurrentProgram(), 3);

    // A processor that never saw these edits reaches the same snapshot, so the block alone carries
    // the state.
    RumbeloProcessor fresh;
    restore (fresh, block);
    EXPECT_TRUE (snapshot (fresh) == before);
}

TEST_F (SavedState, TheBlockIsTheParameterTreeAsXml)
{
    const auto xml = xmlOf (save (processor));

    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "RUMBELO");
    EXPECT_EQ (xml->getIntAttribute ("kit", -1), 3);
    EXPECT_EQ (xml->getNumChildElements(), 339);
    EXPECT_NEAR (xml->getChildByAttribute ("id", "gain")->getDoubleAttribute ("value"), -16.5, 1.0e-5);
}

TEST_F (SavedState, BlocksThatAreNotOurStateChangeNothing)
{
    const auto before = snapshot (processor);
    const auto valid = save (processor);

    // Corrupt variants of one valid block: random bytes, the valid 8-byte header followed by
    // random bytes, the first half only, and one bit flipped in the first byte.
    juce::MemoryBlock random (600);
    juce::Random bytes (7);
    bytes.fillBitsRandomly (random.getData(), random.getSize());

    auto randomAfterHeader = valid;
    bytes.fillBitsRandomly (static_cast<char*> (randomAfterHeader.getData()) + 8, randomAfterHeader.getSize() - 8);

    auto truncated = valid;
    truncated.setSize (valid.getSize() / 2);

    auto wrongMagic = valid;
    static_cast<char*> (wrongMagic.getData())[0] ^= 1;

    // Well-formed XML that still is not this state: a root of another name, and the right tree
    // nested inside another root.
    const auto foreign = pack (R"(<OtherSynth kit="1"><PARAM id="gain" value="-24"/><PARAM id="p1_pitch" value="900"/></OtherSynth>)");
    const auto nestedTree = pack (R"(<PLUGIN><RUMBELO kit="1"><PARAM id="gain" value="-24"/></RUMBELO></PLUGIN>)");

    struct Case
    {
        const char* name;
        const void* data;
        int size;
    };

    // Every case, a null pointer and a negative size included, must be ignored entirely, leaving
    // the fixture's values and kit 3.
    for (const auto& c : { Case { "nothing", nullptr, 0 },
                           Case { "0 bytes", valid.getData(), 0 },
                           Case { "8 bytes", valid.getData(), 8 },
                           Case { "negative size", valid.getData(), -5 },
                           Case { "random bytes", random.getData(), (int) random.getSize() },
                           Case { "random after header", randomAfterHeader.getData(), (int) randomAfterHeader.getSize() },
                           Case { "truncated", truncated.getData(), (int) truncated.getSize() },
                           Case { "wrong magic number", wrongMagic.getData(), (int) wrongMagic.getSize() },
                           Case { "foreign root", foreign.getData(), (int) foreign.getSize() },
                           Case { "our tree inside another", nestedTree.getData(), (int) nestedTree.getSize() } })
    {
        processor.setStateInformation (c.data, c.size);
        EXPECT_TRUE (snapshot (processor) == before) << c.name;
        EXPECT_EQ (processor.getCurrentKit(), 3) << c.name;
    }
}

TEST_F (SavedState, ARootInAnyLetterCaseIsAccepted)
{
    const auto before = snapshot (processor);
    // Only the root tag changes case; it is matched without regard to case, so the state is
    // restored over kit 0.
    const auto text = xmlOf (save (processor))->toString().replace ("RUMBELO", "rumbelo");
    ASSERT_TRUE (text.contains ("<rumbelo"));

    processor.loadKit (0);
    restore (processor, pack (text));

    EXPECT_TRUE (snapshot (processor) == before);
}

TEST_F (SavedState, KitPropertyOutsideItsRangeOrMissingIsClampedWhenRead)
{
    struct Case
    {
        const char* kitAttribute;
        int kit;
    };

    // The kit attribute is clamped to 0..4: 9 gives 4, -3 gives 0, and a non-number or a missing
    // attribute gives 0; the current program follows the kit.
    for (const auto c : { Case { R"(kit="9")", 4 }, Case { R"(kit="-3")", 0 }, Case { R"(kit="nan")", 0 }, Case { "", 0 } })
    {
        restore (processor, pack (juce::String ("<RUMBELO ") + c.kitAttribute + "/>"));
        EXPECT_EQ (processor.getCurrentKit(), c.kit) << c.kitAttribute;
        EXPECT_EQ (processor.getCurrentProgram(), c.kit) << c.kitAttribute;
        EXPECT_EQ (processor.getNumPrograms(), 5);
    }
}

// JUCE lets "nan" through its ranges into the parameter (it clamps infinities); such a value
// takes the parameter's default, like a value the state does not give at all, and the rest of
// the state is restored.
TEST_F (SavedState, NonFiniteValuesTakeTheDefaultAndTheRestIsRestored)
{
    RumbeloProcessor fresh;
    const auto saved = snapshot (processor);
    const auto savedXml = xmlOf (save (processor))->toString();

    for (const juce::String id : { "p1_pitch", "p1_filterType", "gain", "pad" })
    {
        auto* parameter = processor.apvts.getParameter (id);
        auto expected = saved;
        // The expected snapshot is the saved one with only this parameter's slot set to a fresh
        // processor's default.
        expected.raw[(size_t) parameter->getParameterIndex()] = rawValue (fresh, id);

        // An exponent too long for an int still means an infinity.
        for (const char* text : { "nan", "inf", "-inf", "-nan", "NaN", "1e3000000000" })
        {
            restore (processor, pack (savedXml));
            const auto block = stateWith (processor, id, text);

            // Neither the current value nor a range end may explain the result.
            processor.loadKit (1);
            parameter->setValueNotifyingHost (0.9f);
            restore (processor, block);

            EXPECT_TRUE (snapshot (processor) == expected) << id << " " << text;

            // The next save carries the default on, not the text.
            const auto next = xmlOf (save (processor));
            EXPECT_EQ ((float) next->getChildByAttribute ("id", id)->getDoubleAttribute ("value"), rawValue (fresh, id))
                << id << " " << text;
        }
    }
}

TEST_F (SavedState, ValuesOutsideTheRangeAreClamped)
{
    struct Case
    {
        const char* id;
        const char* value;
        float raw;
    };

    // Finite values past a range end are clamped to it: 1e9 and 1e300 give pitch's top of 5000,
    // while -50 and the hugely negative exponent give its bottom of 20; choices, the selected pad
    // and gain clamp the same way.
    for (const auto c : { Case { "p1_pitch", "1e9", 5000.0f },
                          Case { "p1_pitch", "-50", 20.0f },
                          Case { "p1_pitch", "1e300", 5000.0f },
                          Case { "p1_pitch", "1e-3000000000", 20.0f },
                          Case { "p3_level", "12", 6.0f },
                          Case { "p1_filterType", "7", 2.0f },
                          Case { "p5_group", "-1", 0.0f },
                          Case { "pad", "99", 11.0f },
                          Case { "gain", "-1000", -24.0f } })
    {
        restore (processor, stateWith (processor, c.id, c.value));
        EXPECT_EQ (rawValue (processor, c.id), c.raw) << c.id << " " << c.value;
    }

    // After all these restores every parameter is still finite and inside its range.
    expectEveryParameterFiniteAndInRange (processor);
}

// JUCE gives a parameter without a child, or without a value, its default; the restored tree
// must still hold a value for it, or the next save would carry a child without one.
TEST_F (SavedState, MissingParametersTakeTheirDefaultsAndAreSavedAgain)
{
    RumbeloProcessor fresh;
    auto expected = snapshot (processor);
    // Removing p3_pitch's child must change only that slot, to the fresh default.
    expected.raw[(size_t) processor.apvts.getParameter ("p3_pitch")->getParameterIndex()] = rawValue (fresh, "p3_pitch");

    restore (processor, stateWith (processor, "p3_pitch", nullptr));
    EXPECT_TRUE (snapshot (processor) == expected);

    auto withoutValue = xmlOf (save (processor));
    // Removing just the value attribute, with the child kept, must also give the default.
    withoutValue->getChildByAttribute ("id", "gain")->removeAttribute ("value");
    expected.raw[(size_t) processor.apvts.getParameter ("gain")->getParameterIndex()] = rawValue (fresh, "gain");
    restore (processor, pack (withoutValue->toString()));
    EXPECT_TRUE (snapshot (processor) == expected);

    // An empty root gives every parameter its default and kit 0, matching a fresh processor.
    restore (processor, pack ("<RUMBELO/>"));
    EXPECT_TRUE (snapshot (processor) == snapshot (fresh));

    // The restored tree must hold a value for every parameter again, so the next save writes all
    // 339 children, each with a value.
    const auto saved = xmlOf (save (processor));
    EXPECT_EQ (saved->getNumChildElements(), 339);

    for (auto* child : saved->getChildIterator())
        EXPECT_TRUE (child->hasAttribute ("value")) << child->getStringAttribute ("id");
}

TEST_F (SavedState, ProgramsAreTheFactoryKits)
{
    // Programs are the five factory kits; indices outside 0..4 give an empty name, and renaming
    // has no effect.
    EXPECT_EQ (processor.getNumPrograms(), 5);

    const char* const names[] = { "Analog-Klassik", "Techno", "Industrie", "Weltraum", "Grundklang" };

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (processor.getProgramName (i), names[i]);

    for (int i : { 5, -1, 100 })
        EXPECT_EQ (processor.getProgramName (i), juce::String()) << i;

    processor.changeProgramName (1, "Mein Kit");
    EXPECT_EQ (processor.getProgramName (1), "Techno");

    // Setting a program loads that kit: kit 2 gives pad 5 a level of -11; out-of-range programs
    // clamp, 9 to 4 and -1 to 0, and load those kits.
    processor.setCurrentProgram (2);
    EXPECT_EQ (processor.getCurrentProgram(), 2);
    EXPECT_EQ (rawValue (processor, "p5_level"), -11.0f);

    processor.setCurrentProgram (9);
    EXPECT_EQ (processor.getCurrentProgram(), 4);
    EXPECT_EQ (rawValue (processor, "p1_level"), -6.0f);

    processor.setCurrentProgram (-1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (rawValue (processor, "p1_pitch"), 48.0f);
}

/** `text` with some of its values replaced by odd numbers, or with some bytes overwritten. */
juce::String damage (const juce::String& text, juce::Random& random)
{
    // Half the time, up to 29 characters at random positions are replaced by code points 1 to 255,
    // which may break the XML itself; otherwise the XML stays well formed and only values change.
    if (random.nextBool())
    {
        auto damaged = text;

        for (int i = random.nextInt (30); --i >= 0;)
        {
            const auto at = random.nextInt (damaged.length());
            damaged = damaged.replaceSection (at, 1, juce::String::charToString ((juce::juce_wchar) (1 + random.nextInt (255))));
        }

        return damaged;
    }

    static const char* const oddValues[] = { "nan", "inf", "-inf", "1e39", "-1e39", "1e-45", "", "x", "--1", "0x7f", "1e", ".", "3.4028236e38" };
    juce::String damaged;
    auto rest = text;

    // Copies the text up to each value=" and, one time in four, swaps the value's text up to its
    // closing quote for an odd string; the loop ends when no value=" is left.
    while (rest.contains ("value=\""))
    {
        damaged << rest.upToFirstOccurrenceOf ("value=\"", true, false);
        rest = rest.fromFirstOccurrenceOf ("value=\"", false, false);

        if (random.nextInt (4) == 0)
            rest = juce::String (oddValues[random.nextInt ((int) std::size (oddValues))]) + rest.fromFirstOccurrenceOf ("\"", true, false);
    }

    return damaged + rest;
}

// Whatever a host hands back, every parameter stays finite and in range and the output finite.
TEST (SavedStateFuzz, DamagedStatesLeaveAPlayableInstrument)
{
    RumbeloProcessor processor;
    processor.loadKit (1);
    const auto valid = save (processor);
    const auto text = xmlOf (valid)->toString();
    juce::Random random (42);
    int accepted = 0;

    for (int round = 0; round < 300; ++round)
    {
        const auto before = snapshot (processor);
        juce::MemoryBlock block;
        block.append (valid.getData(), 4); // JUCE's header: the magic number, then the length
        const auto damaged = damage (text, random);
        // The length field is written little-endian on any host, as swapIfBigEndian ensures, and
        // counts UTF-8 bytes because the text is appended as UTF-8.
        const auto length = juce::ByteOrder::swapIfBigEndian ((uint32_t) damaged.getNumBytesAsUTF8());
        block.append (&length, 4);
        block.append (damaged.toRawUTF8(), (size_t) length);

        restore (processor, block);
        expectEveryParameterFiniteAndInRange (processor);
        // A round counts as accepted when the snapshot changed, meaning the damaged block reached
        // some parameter.
        accepted += snapshot (processor) == before ? 0 : 1;
    }

    EXPECT_GT (accepted, 50); // the damage must reach the parameters to prove anything

    // After all 300 restores the processor must still play: every fourth block strikes each pad on
    // MIDI channel 10 at offsets 8 samples apart, and every output sample must be finite.
    processor.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);

    for (int block = 0; block < 40; ++block)
    {
        juce::MidiBuffer midi;

        if (block % 4 == 0)
            for (int pad = 0; pad < drum::numPads; ++pad)
                midi.addEvent (juce::MidiMessage::noteOn (10, drum::padTable[pad].gmNote, 1.0f), pad * 8);

        buffer.clear();
        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i))) << "block " << block;
    }
}

} // namespace
