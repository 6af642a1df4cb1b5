#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

/** Saved states that JUCE's XML parser once did not survive (an out-of-bounds read, endless
    loops, a stack overflow, runaway entities) and states it read as something they do not
    say. Each is damaged: it must be ignored as a whole, in bounded time and memory. They
    carry the instrument's tag and values, so that a partial restore would show. */
namespace damaged
{

struct Document
{
    std::string name;
    std::string xml; // the bytes after JUCE's binary header
};

/** JUCE's binary block around `xml`: its magic number, the text's length, the text. */
inline juce::MemoryBlock block (const std::string& xml)
{
    const juce::uint32 header[]{juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x21324356),
                                juce::ByteOrder::swapIfBigEndian ((juce::uint32) xml.size())};
    juce::MemoryBlock b (header, sizeof (header));
    b.append (xml.data(), xml.size());
    return b;
}

inline std::string repeated (const std::string& text, int times)
{
    std::string result;

    while (--times >= 0)
        result += text;

    return result;
}

inline std::vector<Document> documents()
{
    const std::string state = R"(<RUMBELO kit="3"><PARAM id="gain" value="-16.5"/><PARAM id="p1_pitch" value="61.25"/>)";

    // Ten references per level, nine levels: 10^9 copies of the first entity.
    std::string laughs = "<!DOCTYPE RUMBELO [<!ENTITY l0 \"lol\">";

    for (int level = 1; level <= 9; ++level)
        laughs += " <!ENTITY l" + std::to_string (level) + " \"" + repeated ("&l" + std::to_string (level - 1) + ";", 10) + "\">";

    laughs += "]>" + state + "&l9;</RUMBELO>";

    return {
        {"a lone UTF-8 lead byte at the end", "<RUMBELO kit=\"1\">\xF4"},
        {"a processing instruction between the / and the > of a child", state + "<PARAM/<?a?>></RUMBELO>"},
        {"20,000 nested elements", state + repeated ("<a>", 20000) + repeated ("</a>", 20000) + "</RUMBELO>"},
        {"a character reference cut off at the end", state + "&#x"},
        {"an entity that refers to itself", "<!DOCTYPE RUMBELO [<!ENTITY e \"&e;\">]>" + state + "&e;</RUMBELO>"},
        {"a sub-entity without its semicolon", "<!DOCTYPE RUMBELO [<!ENTITY e \"ab;&c\">]>" + state + "&e;</RUMBELO>"},
        {"entities that expand a billion-fold", laughs},
        {"an attribute given twice", R"(<RUMBELO kit="3"><PARAM id="gain" value="-7.5" value="-16.5"/></RUMBELO>)"},
        {"a stray UTF-8 continuation byte inside a value", "<RUMBELO kit=\"3\"><PARAM id=\"gain\" value=\"-1\xB6.5\"/></RUMBELO>"},
        {"an overlong UTF-8 form inside a tag name", "<RUMBELO kit=\"3\"><PAR\xC1\xB2 id=\"gain\" value=\"-16.5\"/></RUMBELO>"},
    };
}

} // namespace damaged
