#include "HostedInstrument.h"
#include "StateProbe.h"

#include <gtest/gtest.h>

#include <functional>

// A host hands a saved state back through JUCE's VST3 client, which first looks for its own
// private-data section at the block's end: [instrument state] [int64 0] [private data]
// [int64 length of the private data] ["JUCEPrivateData"]. These blocks keep that marker
// but carry a damaged length or tail; each is restored in a child process, so a crash
// shows up as a signal.

namespace
{

constexpr size_t markerSize = 15; // "JUCEPrivateData", without a terminator
constexpr size_t lengthSize = sizeof (juce::uint64);

/** The wrapper's own block: the IComponent part of the host's saved state. */
juce::MemoryBlock componentState (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock component;

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* element = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());

    return component;
}

juce::MemoryBlock withComponentState (const juce::MemoryBlock& hostState, const juce::MemoryBlock& component)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    xml->getChildByName ("IComponent")->deleteAllTextElements();
    xml->getChildByName ("IComponent")->addTextElement (component.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

void writeLength (juce::MemoryBlock& component, juce::uint64 length)
{
    auto littleEndian = juce::ByteOrder::swapIfBigEndian (length);
    component.copyFrom (&littleEndian, (int) (component.getSize() - markerSize - lengthSize), lengthSize);
}

juce::uint64 readLength (const juce::MemoryBlock& component)
{
    juce::uint64 length = 0;
    component.copyTo (&length, (int) (component.getSize() - markerSize - lengthSize), lengthSize);
    return juce::ByteOrder::swapIfBigEndian (length);
}

/** The last `count` bytes before the length field become random, and so does the length. */
void randomiseTail (juce::MemoryBlock& component, size_t count, juce::int64 seed)
{
    juce::Random random (seed);
    auto* bytes = static_cast<char*> (component.getData());
    auto end = component.getSize() - markerSize;

    for (auto i = end - lengthSize - count; i < end; ++i)
        bytes[i] = (char) random.nextInt (256);
}

enum class Expect
{
    ignored,  // every parameter keeps its default
    restored, // every parameter takes its saved value
    whole     // one or the other, never a mixture
};

struct DamageCase
{
    const char* name;
    std::function<void (juce::MemoryBlock&)> damage;
    Expect expect;
};

class DamagedState : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        auto instance = hosted::instantiate();

        if (instance == nullptr)
            return;

        defaults = hosted::ownValues (*instance);

        // A state that differs from the defaults: another kit and another master gain.
        instance->setCurrentProgram (2);
        if (auto* gain = hosted::findParameter (*instance, "gain"))
            gain->setValueNotifyingHost (0.25f);

        hosted::render (*instance, {});
        instance->getStateInformation (hostState);
        hosted::resync (*instance);
        saved = hosted::ownValues (*instance);
    }

    static inline std::vector<float> defaults, saved;
    static inline juce::MemoryBlock hostState;
};

void checkCase (const DamageCase& c, const juce::MemoryBlock& hostState,
                const std::vector<float>& defaults, const std::vector<float>& saved)
{
    SCOPED_TRACE (c.name);
    auto component = componentState (hostState);
    ASSERT_GT (component.getSize(), markerSize + 2 * lengthSize);
    c.damage (component);

    auto outcome = stateprobe::restoreInChild (withComponentState (hostState, component));

    ASSERT_TRUE (outcome.exited) << "the plug-in crashed with signal " << outcome.signal;
    ASSERT_EQ (outcome.exitCode, 0);
    ASSERT_TRUE (outcome.reported);
    EXPECT_TRUE (outcome.outputFinite);
    EXPECT_LE (outcome.peak, 1.0f);
    EXPECT_GT (outcome.peak, 0.0f) << "the instance still plays after the restore";

    switch (c.expect)
    {
        case Expect::ignored:
            EXPECT_EQ (outcome.values, defaults);
            break;
        case Expect::restored:
            EXPECT_EQ (outcome.values, saved);
            break;
        case Expect::whole:
            EXPECT_TRUE (outcome.values == defaults || outcome.values == saved);
            break;
    }
}

TEST_F (DamagedState, IntactBlockRestoresInTheChild)
{
    checkCase ({"intact", [] (juce::MemoryBlock&) {}, Expect::restored}, hostState, defaults, saved);
}

TEST_F (DamagedState, LengthFieldOutsideTheBlockIsIgnored)
{
    auto setLength = [] (juce::uint64 length)
    { return [length] (juce::MemoryBlock& b)
      { writeLength (b, length); }; };
    auto setRelative = [] (juce::int64 delta)
    {
        return [delta] (juce::MemoryBlock& b)
        { writeLength (b, (juce::uint64) ((juce::int64) b.getSize() + delta)); };
    };

    const DamageCase cases[]{
        {"length 2^31 - 1", setLength (0x7fffffffu), Expect::ignored},
        {"length 1 MiB", setLength (1u << 20), Expect::ignored},
        {"length 2^40", setLength ((juce::uint64) 1 << 40), Expect::ignored},
        {"length 2^64 - 1", setLength (~(juce::uint64) 0), Expect::ignored},
        {"length 2^63", setLength ((juce::uint64) 1 << 63), Expect::ignored},
        {"length of the whole block", setRelative (0), Expect::ignored},
        {"one byte more than precedes the length", setRelative (-(juce::int64) (markerSize + 2 * lengthSize) + 1), Expect::ignored},
    };

    for (auto& c : cases)
        checkCase (c, hostState, defaults, saved);
}

TEST_F (DamagedState, LengthFieldInsideTheBlockRestoresOnlyValidData)
{
    const DamageCase cases[]{
        // The section then starts early, inside the zero word: harmless private data, and
        // the instrument's part still holds its complete XML.
        {"length one too long", [] (juce::MemoryBlock& b)
         { writeLength (b, readLength (b) + 1); },
         Expect::restored},
        {"length zero", [] (juce::MemoryBlock& b)
         { writeLength (b, 0); },
         Expect::restored},
        // Reaching into the instrument's own XML cuts it short, so nothing is restored.
        {"length reaching into the instrument's part",
         [] (juce::MemoryBlock& b)
         { writeLength (b, readLength (b) + 64); },
         Expect::whole},
        {"length reaching to the block's start",
         [] (juce::MemoryBlock& b)
         { writeLength (b, b.getSize() - markerSize - 2 * lengthSize); },
         Expect::whole},
    };

    for (auto& c : cases)
        checkCase (c, hostState, defaults, saved);
}

TEST_F (DamagedState, RandomTailsAndTruncatedBlocks)
{
    std::vector<DamageCase> cases;

    for (juce::int64 seed = 1; seed <= 6; ++seed)
        cases.push_back ({"random tail", [seed] (juce::MemoryBlock& b)
                          { randomiseTail (b, 16, seed); },
                          Expect::whole});

    // Cut anywhere, the marker is lost and the whole block goes to the instrument, which
    // restores it only while its XML is complete.
    cases.push_back ({"last byte cut", [] (juce::MemoryBlock& b)
                      { b.setSize (b.getSize() - 1); },
                      Expect::restored});
    cases.push_back ({"private section cut", [] (juce::MemoryBlock& b)
                      { b.setSize (b.getSize() - 30); },
                      Expect::whole});
    cases.push_back ({"cut in half", [] (juce::MemoryBlock& b)
                      { b.setSize (b.getSize() / 2); },
                      Expect::ignored});
    cases.push_back ({"only length and marker",
                      [] (juce::MemoryBlock& b)
                      {
                          b.removeSection (0, b.getSize() - markerSize - lengthSize);
                          writeLength (b, 0x7fffffffu);
                      },
                      Expect::ignored});

    for (auto& c : cases)
        checkCase (c, hostState, defaults, saved);
}

} // namespace
