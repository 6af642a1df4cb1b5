#include "../../processor/RumbeloProcessor.h"
#include "../DamagedDocuments.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct Snapshot
{
    std::vector<float> values;
    int kit;

    bool operator== (const Snapshot& other) const { return values == other.values && kit == other.kit; }
};

Snapshot snapshot (RumbeloProcessor& processor)
{
    Snapshot s{{}, processor.getCurrentProgram()};

    for (auto* parameter : processor.getParameters())
        s.values.push_back (parameter->getValue());

    return s;
}

void restore (RumbeloProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

juce::MemoryBlock save (RumbeloProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

/** Text of JUCE's binary block, from its header on. */
std::string textOf (const juce::MemoryBlock& block)
{
    return std::string (static_cast<const char*> (block.getData()) + 8, block.getSize() - 9);
}

/** Kit 2 with an edit: neither the defaults nor the damaged documents' values. */
struct DamagedXml : ::testing::Test
{
    DamagedXml()
    {
        processor.loadKit (2);
        processor.apvts.getParameter ("gain")->setValueNotifyingHost (0.8f);
    }

    RumbeloProcessor processor;
};

TEST_F (DamagedXml, EveryDamagedStateIsIgnoredAsAWhole)
{
    const auto before = snapshot (processor);

    for (const auto& document : damaged::documents())
    {
        restore (processor, damaged::block (document.xml));
        EXPECT_TRUE (snapshot (processor) == before) << document.name;
    }

    EXPECT_EQ (damaged::block (damaged::documents().front().xml).getSize(), 26u);
}

// The parser once started text again at a processing instruction; one that stands where XML
// allows it is skipped, and the state around it restores whole.
TEST_F (DamagedXml, AProcessingInstructionBeforeTextIsSkipped)
{
    const auto saved = snapshot (processor);
    auto text = textOf (save (processor));
    const auto root = text.find ("<RUMBELO");
    ASSERT_NE (root, std::string::npos);
    text.insert (text.find ('>', root) + 1, "<?a?>x");

    processor.loadKit (4);
    ASSERT_FALSE (snapshot (processor) == saved);

    restore (processor, damaged::block (text));
    EXPECT_TRUE (snapshot (processor) == saved);
}

std::string nested (int levels)
{
    return damaged::repeated ("<a>", levels) + damaged::repeated ("</a>", levels);
}

// The parser recurses per level, so it stops at 256 levels; real documents nest a few.
TEST (XmlNesting, DocumentsUpTo256LevelsParse)
{
    EXPECT_NE (juce::parseXML (nested (256)), nullptr);
    EXPECT_EQ (juce::parseXML (nested (257)), nullptr);

    // A settings file as JUCE's standalone wrapper writes it, with a document in a value.
    juce::XmlElement properties ("PROPERTIES");
    auto* value = properties.createNewChildElement ("VALUE");
    value->setAttribute ("name", "audioSetup");
    value->addChildElement (juce::parseXML (R"(<DEVICESETUP deviceType="ALSA"><MIDIINPUT name="x"/></DEVICESETUP>)").release());

    const auto reparsed = juce::parseXML (properties.toString());
    ASSERT_NE (reparsed, nullptr);
    EXPECT_TRUE (reparsed->isEquivalentTo (&properties, false));
}

} // namespace
