#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/** One part of a typed text: a number, or a word of letters in lower case, or one of the
    signs '%' and ':'. */
struct TypedPart
{
    bool isNumber = false;
    double number = 0.0;    // negative when a minus was typed
    bool signTyped = false; // a '+' or a minus stood before the number
    juce::String word;

    bool is (const char* w) const { return ! isNumber && word == w; }
};

using TypedParts = std::vector<TypedPart>;

/** The numbers and words of a typed text in order, or nothing if the text holds a character
    that belongs to neither. Spaces separate parts and may be left out between a number and a
    word. A minus is "-" or "−" (U+2212); a decimal separator is a point or a comma, whatever
    the process's locale. Letters are the ASCII ones, which every unit word is made of. */
std::optional<TypedParts> scanTypedText (const juce::String& text);

/** Whether two texts say the same as typed, with case, spaces, the form of the minus and the
    decimal separator aside: "L2" and "L 2", "-0,0 okt" and "−0.0 Okt". */
bool sameTypedText (const juce::String& a, const juce::String& b);
