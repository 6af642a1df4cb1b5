/*
 * Tests the processor's pad-level operations (applying a sound, selecting a pad, loading a kit,
 * resetting one pad and reading a restored kit) as a host would observe them. A HostRecorder
 * listens to the processor. It logs every gesture begin, value change and gesture end with the
 * parameter ID and the kit current at that moment, so a test can check both the order of
 * notifications and when the kit changes. expectPadGestures then checks that a run of these events
 * forms one begin/value/end triple per pad parameter. Each test gets a fresh processor from the
 * PadOperations fixture.
 */
#include "../../processor/FactoryKits.h"
#include "../../processor/PadFields.h"
#include "../../processor/ParameterLayout.h"
#include "../../processor/RumbeloProcessor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

/** Everything the host hears from the processor, with the kit that was current at the time. */
struct HostRecorder : juce::AudioProcessorListener
{
    // Which listener callback produced an event: begin and end come from the gesture callbacks,
    // value from a parameter change.
    enum class Kind
    {
        begin,
        value,
        end
    };

    struct Event
    {
        Kind kind;
        juce::String id;
        float value;
        // Read from getCurrentKit inside the callback, so it shows whether the kit had already
        // changed when the host was notified.
        int kitAtTheTime;
    };

    // Registers in the constructor and unregisters in the destructor, so a recorder sees only
    // events during its own lifetime. Tests create it after any setup they do not want counted.
    explicit HostRecorder (RumbeloProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override
    {
        record (Kind::value, index, newValue);
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { record (Kind::begin, index, 0.0f); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { record (Kind::end, index, 0.0f); }
    // Processor-wide changes are not recorded, so only parameter notifications count toward the
    // event totals.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void record (Kind kind, int index, float value)
    {
        // Maps the index back to the parameter's ID. A parameter without an ID is recorded with an
        // empty string.
        auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]);
        events.push_back ({ kind, parameter != nullptr ? parameter->paramID : juce::String(), value, processor.getCurrentKit() });
    }

    RumbeloProcessor& processor;
    std::vector<Event> events;
};

/** The kit as the saved state writes it. */
juce::String savedKit (RumbeloProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    // "(none)" marks a state without a kit attribute and "(no state)" a block that is not XML, so
    // either one fails a comparison against a kit number.
    return xml != nullptr ? xml->getStringAttribute ("kit", "(none)") : "(no state)";
}

float rawValue (RumbeloProcessor& processor, const juce::String& id)
{
    // The value in the parameter's own units (Hz, dB and so on), not the normalised 0 to 1 value.
    return processor.apvts.getRawParameterValue (id)->load();
}

/** Expects one complete begin/value/end gesture per parameter of `pad`, in parameter order,
    starting at `first`. */
void expectPadGestures (const std::vector<HostRecorder::Event>& events, size_t first, int pad)
{
    // Each pad parameter takes three events, so the events from first on must hold 3 ×
    // numPadParams of them. On failure this returns from the helper only, and the calling test
    // goes on.
    ASSERT_GE (events.size(), first + 3 * drum::numPadParams);

    for (int i = 0; i < drum::numPadParams; ++i)
    {
        const auto id = drum::padParameterId (pad, static_cast<drum::PadParam> (i));
        // Parameter i's triple starts at first + 3i. For example, with i = 2 and first = 0 the
        // begin is at 6 and the end at 8.
        const auto at = first + 3 * (size_t) i;

        EXPECT_EQ (events[at].kind, HostRecorder::Kind::begin) << id;
        EXPECT_EQ (events[at + 1].kind, HostRecorder::Kind::value) << id;
        EXPECT_EQ (events[at + 2].kind, HostRecorder::Kind::end) << id;

        for (size_t k = at; k < at + 3; ++k)
            EXPECT_EQ (events[k].id, id);
    }
}

struct PadOperations : ::testing::Test
{
    RumbeloProcessor processor;
};

TEST_F (PadOperations, ApplyPadSoundSendsOneGesturePerParameterWithTheSnappedValue)
{
    drum::PadSound sound = drum::makeKitPreset (1, 3);
    sound.pitch = 123.456f;
    sound.filterType = 1;

    HostRecorder host (processor);
    processor.applyPadSound (3, sound);

    ASSERT_EQ (host.events.size(), 3u * drum::numPadParams);
    expectPadGestures (host.events, 0, 3);

    for (int i = 0; i < drum::numPadParams; ++i)
    {
        const auto param = static_cast<drum::PadParam> (i);
        const auto& range = processor.getPadParameter (3, param)->getNormalisableRange();
        // The field value is snapped to a legal value of the parameter's range and then
        // normalised. The host must receive exactly that number.
        const auto expected = range.convertTo0to1 (range.snapToLegalValue (drum::padFieldValue (sound, param)));
        EXPECT_EQ (host.events[3 * (size_t) i + 1].value, expected) << drum::padParameterId (3, param);
    }

    // filterType 1 of three choices normalises to 0.5. p4_pitch is pad index 3, because IDs number
    // pads from 1, and 123.456 snaps to the 0.01 step as 123.46.
    EXPECT_EQ (processor.getPadParameter (3, drum::PadParam::filterType)->getValue(), 0.5f);
    EXPECT_NEAR (rawValue (processor, "p4_pitch"), 123.46f, 1.0e-4f);
}

TEST_F (PadOperations, ApplyPadSoundClampsAndSnapsToTheParameterRanges)
{
    drum::PadSound sound = drum::makeKitPreset (1, 1);
    // Guards the preset's room value, which the last check relies on.
    ASSERT_EQ (sound.room, 0.060000002f);
    sound.filterType = 7;
    sound.wave1 = -3;
    sound.pitch = 1.0e6f;
    sound.level = -100.0f;
    sound.detune = 11.994f;

    processor.applyPadSound (0, sound);

    // filterType 7 clamps to the last choice, index 2, which normalises to 1. wave1 -3 clamps to
    // 0, pitch and level clamp to their range ends 5000 and -36, and detune snaps to 11.99.
    EXPECT_EQ (processor.getPadParameter (0, drum::PadParam::filterType)->getValue(), 1.0f);
    EXPECT_EQ (processor.readPadSound (0).filterType, 2);
    EXPECT_EQ (processor.readPadSound (0).wave1, 0);
    EXPECT_EQ (rawValue (processor, "p1_pitch"), 5000.0f);
    EXPECT_EQ (rawValue (processor, "p1_level"), -36.0f);
    EXPECT_NEAR (rawValue (processor, "p1_detune"), 11.99f, 1.0e-5f);
    EXPECT_NEAR (rawValue (processor, "p1_room"), 0.06f, 1.0e-6f);
}

TEST_F (PadOperations, ApplyPadSoundWritesUnchangedValuesToo)
{
    HostRecorder host (processor);
    // Writing a pad's own values back still produces a full gesture for every parameter. The
    // current value is not compared, so nothing is suppressed.
    processor.applyPadSound (11, processor.readPadSound (11));

    EXPECT_EQ (host.events.size(), 3u * drum::numPadParams);
    expectPadGestures (host.events, 0, 11);
}

TEST_F (PadOperations, ApplyPadSoundIgnoresPadsThatDoNotExist)
{
    HostRecorder host (processor);

    // Valid pads are 0 to 11; indices outside that range produce no notification at all.
    for (int pad : { -1, 12, 1000 })
        processor.applyPadSound (pad, drum::makeKitPreset (2, 0));

    EXPECT_TRUE (host.events.empty());
}

TEST_F (PadOperations, SetSelectedPadClampsAndSendsNoGesture)
{
    struct Case
    {
        int pad;
        int selected;
    };

    for (const auto c : { Case { 15, 11 }, Case { -1, 0 }, Case { 5, 5 }, Case { 11, 11 } })
    {
        // A case expecting 0 starts from pad 3 and every other case from pad 0. Each call is then
        // a real change and produces exactly one notification.
        processor.setSelectedPad (c.selected == 0 ? 3 : 0);
        HostRecorder host (processor);
        processor.setSelectedPad (c.pad);

        ASSERT_EQ (host.events.size(), 1u) << c.pad;
        EXPECT_EQ (host.events[0].kind, HostRecorder::Kind::value);
        EXPECT_EQ (host.events[0].id, "pad");
        // The pad choice has 12 entries, so index k normalises to k / 11. For example, 15 clamps
        // to 11, which gives 1.0.
        EXPECT_EQ (host.events[0].value, (float) c.selected / 11.0f);
        EXPECT_EQ (processor.getSelectedPad(), c.selected) << c.pad;
    }
}

TEST_F (PadOperations, LoadKitClampsWritesEveryPadInOrderThenStoresTheKit)
{
    struct Case
    {
        int requested;
        int loaded;
        int before;
    };

    for (const auto c : { Case { 7, 4, 0 }, Case { -2, 0, 3 }, Case { 1, 1, 1 } })
    {
        // In two cases the starting kit differs from the loaded one; the last case reloads kit 1
        // over itself.
        processor.loadKit (c.before);
        HostRecorder host (processor);
        processor.loadKit (c.requested);

        // All pads' gestures arrive in pad order, numPadParams triples per pad, with nothing else
        // between them.
        ASSERT_EQ (host.events.size(), 3u * drum::numPadParams * drum::numPads) << c.requested;

        for (int pad = 0; pad < drum::numPads; ++pad)
            expectPadGestures (host.events, 3u * drum::numPadParams * (size_t) pad, pad);

        // The property changes only after the last pad.
        for (const auto& event : host.events)
            ASSERT_EQ (event.kitAtTheTime, c.before) << event.id;

        EXPECT_EQ (processor.getCurrentKit(), c.loaded);
        EXPECT_EQ (savedKit (processor), juce::String (c.loaded));

        // A fresh processor fed each factory preset through applyPadSound gives the expected
        // sound, so the comparison also covers clamping and snapping.
        RumbeloProcessor reference;

        for (int pad = 0; pad < drum::numPads; ++pad)
        {
            reference.applyPadSound (pad, drum::makeKitPreset (c.loaded, pad));
            EXPECT_EQ (processor.readPadSound (pad), reference.readPadSound (pad)) << "pad " << pad;
        }
    }
}

// A restored state holds the kit as text, whatever wrote it; the instrument reads it as a
// kit from 0 to 4 and saves that kit from then on.
TEST_F (PadOperations, GetCurrentKitReadsAnyRestoredKitAsAKitFromZeroToFour)
{
    struct Case
    {
        const char* attribute;
        int kit;
    };

    // The cases go above the range (9 and 12 give 4) and below it (-3 gives 0). Non-numeric text
    // gives 0, a fraction gives its integer part (2.7 gives 2), a leading space still reads 3, and
    // a missing attribute gives 0.
    for (const auto& c : {Case{R"(kit="9")", 4}, Case{R"(kit="-3")", 0}, Case{R"(kit="2")", 2},
                          Case{R"(kit="12")", 4}, Case{R"(kit="Techno")", 0}, Case{R"(kit="2.7")", 2},
                          Case{R"(kit=" 3")", 3}, Case{"", 0}})
    {
        // Kit 1 is loaded before each restore, so the kit left by the previous case cannot satisfy
        // the expectation.
        processor.loadKit (1);
        juce::MemoryBlock block;
        // The state is a bare RUMBELO element holding only the kit attribute, wrapped in JUCE's
        // binary XML format as setStateInformation expects.
        juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (juce::String ("<RUMBELO ") + c.attribute + "/>"), block);
        processor.setStateInformation (block.getData(), (int) block.getSize());

        EXPECT_EQ (processor.getCurrentKit(), c.kit) << c.attribute;
        EXPECT_EQ (savedKit (processor), juce::String (c.kit)) << c.attribute;
    }
}

TEST_F (PadOperations, ResetPadToKitChangesThatPadOnly)
{
    processor.loadKit (3);

    // Every pad holds kit 2's sound while the stored kit stays 3, so resetting pad 6 must bring
    // kit 3's preset, not kit 2's.
    for (int pad = 0; pad < drum::numPads; ++pad)
        processor.applyPadSound (pad, drum::makeKitPreset (2, pad));

    std::vector<drum::PadSound> before;

    for (int pad = 0; pad < drum::numPads; ++pad)
        before.push_back (processor.readPadSound (pad));

    HostRecorder host (processor);
    processor.resetPadToKit (6);

    EXPECT_EQ (host.events.size(), 3u * drum::numPadParams);
    expectPadGestures (host.events, 0, 6);

    const auto hiHat = processor.readPadSound (6);
    // Kit 3's pad 6 preset has filter type index 1, cutoff 6000 and group index 1.
    EXPECT_EQ (hiHat.filterType, 1);
    EXPECT_EQ (hiHat.cutoff, 6000.0f);
    EXPECT_EQ (hiHat.group, 1);

    for (int pad = 0; pad < drum::numPads; ++pad)
    {
        if (pad != 6)
        {
            EXPECT_EQ (processor.readPadSound (pad), before[(size_t) pad]) << "pad " << pad;
        }
    }

    // Resetting one pad leaves the stored kit unchanged.
    EXPECT_EQ (processor.getCurrentKit(), 3);
}

} // namespace
