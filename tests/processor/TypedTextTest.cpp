/*
 * Tests for the typed-text readers. scanTypedText splits a text into number and word parts, and
 * sameTypedText compares two texts loosely. Each read* function turns a typed text into a value in
 * the parameter's unit, or returns an empty optional when the text can't be read. Every reader
 * also gets the parameter's current value, which picks the unit or side for a bare number.
 * expectReadings runs a table of such cases through one reader, with a relative tolerance so one
 * table can hold tiny and huge values.
 */
#include "processor/TypedText.h"
#include "processor/ValueTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Reader = std::optional<float> (*) (const juce::String&, float);

// A short name for an empty expected result, so the case tables read as "this text is rejected".
constexpr std::nullopt_t unread = std::nullopt;

// One reader input and what the reader must return for it.
struct Case
{
    const char* typed; // UTF-8; "−" is U+2212
    float current;     // the parameter's value while the text is typed
    // In the unit the reader returns: Hz, seconds, a fraction for percent, −1..1 for pan. An empty
    // value means the reader must return no value.
    std::optional<float> expected;
};

// Checks presence first and the value only after that, for every case in the table.
void expectReadings (Reader read, const char* name, const std::vector<Case>& cases)
{
    for (const auto& c : cases)
    {
        // Decoded as UTF-8 because the cases contain the Unicode minus and other non-ASCII
        // characters.
        const auto result = read (juce::String::fromUTF8 (c.typed), c.current);
        // Names the reader, the text and the current value in each failure, since one text appears
        // with several current values.
        SCOPED_TRACE (std::string (name) + " \"" + c.typed + "\" at " + std::to_string (c.current));

        if (! c.expected)
        {
            // The streamed *result is only evaluated when the expectation fails, which is exactly
            // when a value is present.
            EXPECT_FALSE (result.has_value()) << *result;
            continue;
        }

        // ASSERT returns from expectReadings, so the rest of the table is skipped; this keeps the
        // dereference below off an empty optional.
        ASSERT_TRUE (result.has_value());
        // Relative tolerance of one millionth, never below 1e-6 absolute: for 99999000 Hz it
        // allows about 100 Hz, for 0.01 it allows 1e-6, so float rounding in the readers does not
        // fail a case.
        EXPECT_NEAR (*result, *c.expected, 1.0e-6f * std::max (1.0f, std::abs (*c.expected)));
    }
}
} // namespace

// Each part holds a number flag, the number as a double, whether a sign was typed, and the word in
// lower case. A sign joins the number after it even across a space, and comma and dot both act as
// the decimal point. '%' and ':' come out as words of their own, and letters split from digits
// with no space between ("L15").
TEST (TypedText, ScansNumbersAndWordsWhateverTheSeparators)
{
    // A text and the parts scanTypedText must give for it, in order.
    struct Scan
    {
        const char* typed;
        std::vector<TypedPart> parts;
    };

    // The empty text gives a present but empty list; only the rejects further down give no value
    // at all.
    const Scan scans[] = {
        {"1,5 kHz", {{true, 1.5, false, {}}, {false, 0.0, false, "khz"}}},
        {"  1.5kHz  ", {{true, 1.5, false, {}}, {false, 0.0, false, "khz"}}},
        {"−12.0 HT", {{true, -12.0, true, {}}, {false, 0.0, false, "ht"}}},
        {"- 3", {{true, -3.0, true, {}}}},
        {"+0.50", {{true, 0.5, true, {}}}},
        {".5", {{true, 0.5, false, {}}}},
        {"5.", {{true, 5.0, false, {}}}},
        {"70:30", {{true, 70.0, false, {}}, {false, 0.0, false, ":"}, {true, 30.0, false, {}}}},
        {"Hell\t60\xc2\xa0%", {{false, 0.0, false, "hell"}, {true, 60.0, false, {}}, {false, 0.0, false, "%"}}},
        {"L15", {{false, 0.0, false, "l"}, {true, 15.0, false, {}}}},
        {"0.1234567890123456789", {{true, 0.123456789012345, false, {}}}},
        {"", {}},
    };

    for (const auto& s : scans)
    {
        SCOPED_TRACE (s.typed);
        const auto parts = scanTypedText (juce::String::fromUTF8 (s.typed));
        ASSERT_TRUE (parts.has_value());
        // Size is checked first, so the index loop below never reads past the scanned parts.
        ASSERT_EQ (parts->size(), s.parts.size());

        for (size_t i = 0; i < s.parts.size(); ++i)
        {
            EXPECT_EQ ((*parts)[i].isNumber, s.parts[i].isNumber) << i;
            // The 1e-14 tolerance makes the 19-digit decimal fail if it were parsed only to float
            // precision, which differs from it around the eighth digit.
            EXPECT_NEAR ((*parts)[i].number, s.parts[i].number, 1.0e-14) << i;
            EXPECT_EQ ((*parts)[i].signTyped, s.parts[i].signTyped) << i;
            EXPECT_EQ ((*parts)[i].word, s.parts[i].word) << i;
        }
    }

    // A character that is neither number, word, space, '%' nor ':' makes the text unreadable,
    // as does a sign without digits or a number too long for a double.
    const auto tooLong = std::string (400, '9');

    // The 400 nines make about 1e400, beyond the largest double (about 1.8e308), so the text is
    // rejected rather than read as infinite.
    for (const char* bad : {"-", "+", "12 * 2", "1/2", "Weiß", "3 €", ".", tooLong.c_str()})
        EXPECT_FALSE (scanTypedText (juce::String::fromUTF8 (bad)).has_value()) << bad;
}

// Texts count as the same despite case, spacing, minus form or decimal comma. They differ when the
// digits are written differently ("1" against "1.00"), when a plus is typed, or when the side
// letter or the unit differs.
TEST (TypedText, SameTypedTextIgnoresCaseSpacesMinusFormAndSeparator)
{
    const std::pair<const char*, const char*> same[] = {
        {"L2", "L 2"},
        {"-0,0 okt", "−0.0 Okt"},
        {"1000hz", "1000 Hz"},
        {"  hell 6% ", "Hell 6 %"},
    };
    const std::pair<const char*, const char*> different[] = {
        {"1 s", "1.00 s"},
        {"0.50 HT", "+0.50 HT"},
        {"L 2", "R 2"},
        {"1000 Hz", "1.00 kHz"},
    };

    for (const auto& [a, b] : same)
        EXPECT_TRUE (sameTypedText (juce::String::fromUTF8 (a), juce::String::fromUTF8 (b))) << a << " / " << b;

    for (const auto& [a, b] : different)
        EXPECT_FALSE (sameTypedText (juce::String::fromUTF8 (a), juce::String::fromUTF8 (b))) << a << " / " << b;
}

// The number's unit comes from the text; a bare number takes the unit shown for the value now:
// Hz below 999.5 Hz (shown "1000 Hz" up to 1 kHz), kHz from 1 kHz.
TEST (TypedText, Hz)
{
    // At 999.4, 999.5 and 1000 a bare "2" sits on each side of the Hz-to-kHz switch: 2 Hz at
    // 999.5, because that value still shows "1000 Hz", and 2000 Hz only from 1000. Negative and
    // huge values come back unclamped. Two numbers, a trailing number, two decimal points and a
    // thousands separator are all rejected.
    expectReadings (readHz, "readHz", {
                                          {"1.5 kHz", 250.0f, 1500.0f},
                                          {"1,5 kHz", 250.0f, 1500.0f},
                                          {"  1.5KHZ  ", 250.0f, 1500.0f},
                                          {"300 Hz", 2500.0f, 300.0f},
                                          {"300hz", 2500.0f, 300.0f},
                                          {"300", 250.0f, 300.0f},
                                          {"3", 2500.0f, 3000.0f},
                                          {"2", 999.4f, 2.0f},
                                          {"2", 999.5f, 2.0f},
                                          {"2", 1000.0f, 2000.0f},
                                          {"-50 Hz", 250.0f, -50.0f},
                                          {"99999 kHz", 250.0f, 99999000.0f},
                                          {"abc", 250.0f, unread},
                                          {"", 250.0f, unread},
                                          {"kHz", 250.0f, unread},
                                          {"5 ms", 250.0f, unread},
                                          {"1 2", 250.0f, unread},
                                          {"1 kHz 2", 250.0f, unread},
                                          {"1.2.3", 250.0f, unread},
                                          {"1.000,5 Hz", 250.0f, unread},
                                      });
}

TEST (TypedText, Semitones)
{
    // A typed plus and a bare number read the same, and the current value changes nothing here, as
    // the cases at −5 and 5 show. A percent text or the unit alone gives no value.
    expectReadings (readSemitones, "readSemitones", {
                                                        {"−12.0 HT", 0.0f, -12.0f},
                                                        {"-12,5 ht", 0.0f, -12.5f},
                                                        {"− 3 HT", 5.0f, -3.0f},
                                                        {"+7", -5.0f, 7.0f},
                                                        {"7", -5.0f, 7.0f},
                                                        {"0,01", 0.0f, 0.01f},
                                                        {"12 %", 0.0f, unread},
                                                        {"HT", 0.0f, unread},
                                                    });
}

// Bare numbers in ms below 1 s (also where one decimal is shown, below 10 ms), in s from 1 s.
TEST (TypedText, Time)
{
    // Results are in seconds. At 0.0055, 0.00999 and 0.9999, all shown in ms, a bare number is
    // taken as ms ("2" gives 0.002). At 1.0 it is taken as seconds. "1 min" is rejected as a
    // foreign unit.
    expectReadings (readTime, "readTime", {
                                              {"300", 0.25f, 0.3f},
                                              {"2", 1.2f, 2.0f},
                                              {"250 ms", 1.2f, 0.25f},
                                              {"1,5 s", 0.25f, 1.5f},
                                              {"0.5s", 0.25f, 0.5f},
                                              {"1500MS", 1.2f, 1.5f},
                                              {"7", 0.0055f, 0.007f},
                                              {"20", 0.00999f, 0.02f},
                                              {"20", 0.01f, 0.02f},
                                              {"2", 0.9999f, 0.002f},
                                              {"2", 1.0f, 2.0f},
                                              {"5 Hz", 0.25f, unread},
                                              {"ms", 0.25f, unread},
                                              {"1 min", 0.25f, unread},
                                          });
}

TEST (TypedText, Percent)
{
    // Results are fractions: "12" gives 0.12 whether or not '%' is typed. Negative amounts and
    // amounts over 100 pass through unclamped.
    expectReadings (readPercent, "readPercent", {
                                                    {"12 %", 0.5f, 0.12f},
                                                    {"12%", 0.5f, 0.12f},
                                                    {"12", 0.5f, 0.12f},
                                                    {"12,5 %", 0.5f, 0.125f},
                                                    {"−5 %", 0.5f, -0.05f},
                                                    {"150 %", 0.5f, 1.5f},
                                                    {"12 dB", 0.5f, unread},
                                                    {"%", 0.5f, unread},
                                                });
}

// "A : B" is a ratio; a single number is oscillator 2's share, the right-hand one.
TEST (TypedText, Mix)
{
    // A ratio becomes the right share over the sum, whatever the current value: "1 : 3" gives 3 /
    // 4 = 0.75. A zero sum, a negative part, a missing side, three parts or a '%' after a ratio
    // give no value.
    expectReadings (readMix, "readMix", {
                                            {"70 : 30", 0.5f, 0.3f},
                                            {"70:30", 0.5f, 0.3f},
                                            {"100 : 0", 0.5f, 0.0f},
                                            {"0 : 100", 0.5f, 1.0f},
                                            {"1 : 1", 0.2f, 0.5f},
                                            {"1 : 3", 0.2f, 0.75f},
                                            {"30", 0.5f, 0.3f},
                                            {"30 %", 0.5f, 0.3f},
                                            {"0 : 0", 0.5f, unread},
                                            {"−10 : 50", 0.5f, unread},
                                            {"70 :", 0.5f, unread},
                                            {": 30", 0.5f, unread},
                                            {"70 : 30 : 10", 0.5f, unread},
                                            {"70 : 30 %", 0.5f, unread},
                                            {"a : b", 0.5f, unread},
                                        });
}

// Away from "Neutral" by an amount in percent on either side. A bare amount stays on the side
// shown, goes to "Hell" from "Neutral", or to the side its typed sign gives (minus: "Dunkel").
TEST (TypedText, Colour)
{
    // Results lie on 0..1 with 0.5 as "Neutral". "Hell n %" gives 0.5 + n/200 and "Dunkel n %"
    // gives 0.5 − n/200, so "Hell 6 %" is 0.53 and "Dunkel 60 %" is 0.2. A bare "30" at 0.4, on
    // the dark side, gives 0.35. Rejected: a signed amount after a side word, a side word with no
    // amount, a number after "Neutral", a foreign unit, or an unknown word.
    expectReadings (readColour, "readColour", {
                                                  {"Neutral", 0.2f, 0.5f},
                                                  {"NEUTRAL", 0.2f, 0.5f},
                                                  {"Dunkel 60 %", 0.8f, 0.2f},
                                                  {"dunkel 60", 0.8f, 0.2f},
                                                  {"Hell60%", 0.2f, 0.8f},
                                                  {"Hell 6 %", 0.2f, 0.53f},
                                                  {"30", 0.4f, 0.35f},
                                                  {"30 %", 0.8f, 0.65f},
                                                  {"30", 0.5f, 0.65f},
                                                  {"−30", 0.8f, 0.35f},
                                                  {"+30", 0.4f, 0.65f},
                                                  {"Dunkel −20 %", 0.5f, unread},
                                                  {"Hell", 0.5f, unread},
                                                  {"Dunkel 20 dB", 0.5f, unread},
                                                  {"Neutral 5", 0.5f, unread},
                                                  {"Grau 20 %", 0.5f, unread},
                                              });
}

// Seven octaves are a depth of 1.
TEST (TypedText, Octaves)
{
    // Depth is octaves divided by 7: "−3.5 Okt" gives −0.5 and "+2,1 okt" gives 0.3. "−0.0 Okt"
    // reads as a depth of 0.
    expectReadings (readOctaves, "readOctaves", {
                                                    {"−3.5 Okt", 0.0f, -0.5f},
                                                    {"+2,1 okt", 0.0f, 0.3f},
                                                    {"2.1", -0.5f, 0.3f},
                                                    {"7 Okt", 0.0f, 1.0f},
                                                    {"−0.0 Okt", 0.3f, 0.0f},
                                                    {"3 HT", 0.0f, unread},
                                                });
}

TEST (TypedText, Decibels)
{
    // Decibels come back as the number typed, with "dB" accepted in any case; a percent text is
    // rejected.
    expectReadings (readDecibels, "readDecibels", {
                                                      {"-5.0 dB", 0.0f, -5.0f},
                                                      {"−5 dB", 0.0f, -5.0f},
                                                      {"-5,5", 0.0f, -5.5f},
                                                      {"6dB", 0.0f, 6.0f},
                                                      {"  -36.0  DB ", 0.0f, -36.0f},
                                                      {"5 %", 0.0f, unread},
                                                  });
}

// "L n" and "R n" are n % of the way to either side. A bare amount stays on the side shown,
// goes right from "Mitte", or to the side its typed sign gives (minus: left).
TEST (TypedText, Pan)
{
    // Results run from −1 (left) to 1 (right), n / 100 of the way: "L 15" gives −0.15 and "L 0"
    // gives 0. A bare "30" at −0.15 stays left (−0.3), and at exactly 0 it goes right. Rejected: a
    // negative amount after L, a side with no amount, a '%', a number after "Mitte", or a longer
    // side word.
    expectReadings (readPan, "readPan", {
                                            {"L 15", 0.1f, -0.15f},
                                            {"R 10", -0.15f, 0.1f},
                                            {"l15", 0.1f, -0.15f},
                                            {"Mitte", 0.5f, 0.0f},
                                            {"MITTE", 0.5f, 0.0f},
                                            {"L 0", 0.5f, 0.0f},
                                            {"30", -0.15f, -0.3f},
                                            {"30", 0.1f, 0.3f},
                                            {"30", 0.0f, 0.3f},
                                            {"−30", 0.1f, -0.3f},
                                            {"+30", -0.15f, 0.3f},
                                            {"L −30", 0.0f, unread},
                                            {"L", 0.0f, unread},
                                            {"R 30 %", 0.0f, unread},
                                            {"Mitte 5", 0.0f, unread},
                                            {"Links 30", 0.0f, unread},
                                        });
}
