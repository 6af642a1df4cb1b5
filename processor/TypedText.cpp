/*
 * Splits typed text into numbers and lower-case words, one code point at a time, with its own
 * character tests. scanTypedText walks the text once. It skips spaces, sends letters, '%' and ':'
 * to word, and hands any other character to the number reader. It gives up on the whole text as
 * soon as one number cannot be read. sameTypedText folds case, spaces, the minus and the comma the
 * same way in both texts and then compares them.
 */
#include "TypedText.h"

#include <cmath>

namespace
{
using Chars = std::vector<juce::juce_wchar>;

Chars charsOf (const juce::String& text)
{
    Chars chars;

    // Decodes whole code points, so a multi-byte character such as U+2212 is a single entry.
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        chars.push_back (p.getAndAdvance());

    return chars;
}

// Tab, space, no-break space, thin space and narrow no-break space, named here because the C
// library's character classes follow the process's locale.
bool isSpace (juce::juce_wchar c)
{
    return c == '\t' || c == ' ' || c == 0xa0 || c == 0x2009 || c == 0x202f;
}

bool isDigit (juce::juce_wchar c)
{
    return c >= '0' && c <= '9';
}

bool isLetter (juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isMinus (juce::juce_wchar c)
{
    return c == '-' || c == 0x2212;
}

juce::juce_wchar lowerCase (juce::juce_wchar letter)
{
    // Only ASCII letters reach this; setting bit 0x20 turns 'K' (0x4B) into 'k' (0x6B) and leaves
    // a lower-case letter as it is.
    return letter | 0x20;
}

// Digits with at most one decimal point or comma, from chars[i] on. Past 15 significant
// digits the rest of a fraction is dropped, which no value here can show.
std::optional<double> readUnsigned (const Chars& chars, size_t& i)
{
    double mantissa = 0.0, scale = 1.0;
    bool anyDigit = false, inFraction = false;

    for (; i < chars.size(); ++i)
    {
        const auto c = chars[i];

        if (isDigit (c))
        {
            anyDigit = true;

            if (inFraction && mantissa >= 1.0e15)
                continue;

            mantissa = mantissa * 10.0 + (double) (c - '0');
            // The scale grows only for fraction digits: "1,25" gives 125 / 100 = 1.25.
            scale *= inFraction ? 10.0 : 1.0;
        }
        else if ((c == '.' || c == ',') && ! inFraction)
        {
            inFraction = true;
        }
        else
        {
            // A second point or comma also stops here, and the caller reads it as the start of a
            // new number, so "1.2.3" becomes the two numbers 1.2 and 0.3.
            break;
        }
    }

    // Hundreds of digits overflow; such a number means nothing.
    if (! anyDigit || ! std::isfinite (mantissa))
        return {};

    return mantissa / scale;
}

TypedPart word (const Chars& chars, size_t& i)
{
    TypedPart part;

    // The caller only calls this with i inside the text, so chars[i] exists.
    if (! isLetter (chars[i])) // '%' or ':' stands alone
        part.word = juce::String::charToString (chars[i++]);
    else
        for (; i < chars.size() && isLetter (chars[i]); ++i)
            part.word += lowerCase (chars[i]);

    return part;
}
} // namespace

std::optional<TypedParts> scanTypedText (const juce::String& text)
{
    const auto chars = charsOf (text);
    TypedParts parts;

    for (size_t i = 0; i < chars.size();)
    {
        const auto c = chars[i];

        if (isSpace (c))
        {
            ++i;
            continue;
        }

        if (isLetter (c) || c == '%' || c == ':')
        {
            parts.push_back (word (chars, i));
            continue;
        }

        TypedPart part;
        part.isNumber = true;
        // Any other character starts a number; one sign is taken and spaces may follow it, so "-
        // 5" reads as -5.
        part.signTyped = c == '+' || isMinus (c);

        for (i += part.signTyped ? 1 : 0; i < chars.size() && isSpace (chars[i]);)
            ++i;

        const auto number = readUnsigned (chars, i);

        // A lone sign, a separator without digits, or any other character such as 'ä' makes the
        // whole text unreadable.
        if (! number)
            return {};

        part.number = isMinus (c) ? -*number : *number;
        parts.push_back (part);
    }

    return parts;
}

bool sameTypedText (const juce::String& a, const juce::String& b)
{
    const auto asTyped = [] (const juce::String& text)
    {
        Chars result;

        // Example: "−0,0 Okt" and "-0.0 okt" both fold to "-0.0okt".
        for (auto c : charsOf (text))
            if (! isSpace (c))
                result.push_back (isMinus (c) ? '-' : c == ','   ? '.'
                                                  : isLetter (c) ? lowerCase (c)
                                                                 : c);

        return result;
    };

    return asTyped (a) == asTyped (b);
}
