#include "../DamagedDocuments.h"
#include "HostedInstrument.h"
#include "StateProbe.h"

#include <gtest/gtest.h>

#include <functional>

// A host hands a saved state back through JUCE's VST3 client, which first looks for its own
// private-data section at the block's end: [instrument state] [int64 0] [private data]
// [int64 length of the private data] ["JUCEPrivateData"]. These blocks keep that marker
// but carry a damaged length or tail; each is restored in a child process, so a crash
// shows up as a signal (an exception code on Windows).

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

using Damage = std::function<void (juce::MemoryBlock&)>;

Damage lengthSetTo (juce::uint64 length)
{
    return [length] (juce::MemoryBlock& b)
    { writeLength (b, length); };
}

/** A length `delta` bytes off the true one. */
Damage lengthShiftedBy (juce::int64 delta)
{
    return [delta] (juce::MemoryBlock& b)
    { writeLength (b, readLength (b) + (juce::uint64) delta); };
}

/** A length `delta` bytes off the space in front of the length field, less the zero word:
    0 claims everything before it as private data, 1 claims a byte more than there is. */
Damage lengthBeyondAvailableBy (juce::int64 delta)
{
    return [delta] (juce::MemoryBlock& b)
    {
        auto available = (juce::int64) (b.getSize() - markerSize - 2 * lengthSize);
        writeLength (b, (juce::uint64) (available + delta));
    };
}

/** The 16 bytes before the length field and the length itself become random. */
Damage randomTail (juce::int64 seed)
{
    return [seed] (juce::MemoryBlock& b)
    {
        juce::Random random (seed);
        auto* bytes = static_cast<char*> (b.getData());
        auto end = b.getSize() - markerSize;

        for (auto i = end - lengthSize - 16; i < end; ++i)
            bytes[i] = (char) random.nextInt (256);
    };
}

/** The private section's size with its framing: the zero word, the data, its length, the marker. */
size_t privateSectionSize (const juce::MemoryBlock& component)
{
    return (size_t) readLength (component) + 2 * lengthSize + markerSize;
}

/** The instrument's own part, in front of the private section, replaced by `instrument`. */
Damage instrumentPartReplacedBy (const juce::MemoryBlock& instrument)
{
    return [instrument] (juce::MemoryBlock& b)
    {
        const auto tail = privateSectionSize (b);
        juce::MemoryBlock replaced (instrument);
        replaced.append (static_cast<const char*> (b.getData()) + b.getSize() - tail, tail);
        b = replaced;
    };
}

Damage cutBy (size_t bytes)
{
    return [bytes] (juce::MemoryBlock& b)
    { b.setSize (b.getSize() - bytes); };
}

enum class Expect
{
    ignored,  // every parameter keeps its default
    restored, // every parameter takes its saved value
    whole     // one or the other, never a mixture
};

struct DamageCase
{
    std::string name;
    Damage damage;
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
    ASSERT_NE (defaults, saved) << "a restore must be told apart from an ignored block";
    auto component = componentState (hostState);
    ASSERT_GT (component.getSize(), markerSize + 2 * lengthSize);
    c.damage (component);

    auto outcome = stateprobe::restoreInChild (withComponentState (hostState, component));

    ASSERT_FALSE (outcome.timedOut) << "the restore did not return";
    ASSERT_TRUE (outcome.exited) << "the plug-in crashed: signal or exception code 0x"
                                 << std::hex << outcome.signal;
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
    const DamageCase cases[]{
        {"length 2^31 - 1", lengthSetTo (0x7fffffffu), Expect::ignored},
        {"length 1 MiB", lengthSetTo (1u << 20), Expect::ignored},
        {"length 2^40", lengthSetTo ((juce::uint64) 1 << 40), Expect::ignored},
        {"length 2^63", lengthSetTo ((juce::uint64) 1 << 63), Expect::ignored},
        {"length 2^64 - 1", lengthSetTo (~(juce::uint64) 0), Expect::ignored},
        {"length of the whole block", lengthBeyondAvailableBy ((juce::int64) (markerSize + 2 * lengthSize)), Expect::ignored},
        {"one byte more than there is", lengthBeyondAvailableBy (1), Expect::ignored},
    };

    for (auto& c : cases)
        checkCase (c, hostState, defaults, saved);
}

TEST_F (DamagedState, LengthFieldInsideTheBlockRestoresOnlyValidData)
{
    const DamageCase cases[]{
        // The section then starts early, inside the zero word: harmless private data, and
        // the instrument's part still holds its complete XML.
        {"length one too long", lengthShiftedBy (1), Expect::restored},
        {"length zero", lengthSetTo (0), Expect::restored},
        // Reaching into the instrument's own XML cuts it short, so nothing is restored.
        {"length reaching into the instrument's part", lengthShiftedBy (64), Expect::ignored},
        {"length reaching to the block's start", lengthBeyondAvailableBy (0), Expect::ignored},
    };

    for (auto& c : cases)
        checkCase (c, hostState, defaults, saved);
}

TEST_F (DamagedState, RandomTailsAndTruncatedBlocks)
{
    std::vector<DamageCase> cases;

    // A random length almost never fits the block, but one that does is no fault.
    for (juce::int64 seed = 1; seed <= 6; ++seed)
        cases.push_back ({"random tail, seed " + std::to_string (seed), randomTail (seed), Expect::whole});

    // Cut anywhere, the marker is lost and the whole block goes to the instrument, which
    // restores it only while its XML is complete.
    cases.push_back ({"last byte cut", cutBy (1), Expect::restored});
    cases.push_back ({"private section cut", cutBy (30), Expect::restored});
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

// What JUCE's XML parser once did not survive, as the instrument's part of a host's state.
TEST_F (DamagedState, DamagedXmlInTheInstrumentsPartIsIgnored)
{
    auto component = componentState (hostState);
    ASSERT_GT (component.getSize(), markerSize + 2 * lengthSize);
    const juce::MemoryBlock own (component.getData(), component.getSize() - privateSectionSize (component));

    std::vector<DamageCase> cases{{"the instrument's own part, put back", instrumentPartReplacedBy (own), Expect::restored}};

    for (const auto& document : damaged::documents())
        cases.push_back ({document.name, instrumentPartReplacedBy (damaged::block (document.xml)), Expect::ignored});

    for (auto& c : cases)
        checkCase (c, hostState, defaults, saved);
}

} // namespace
