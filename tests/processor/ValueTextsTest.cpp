/*
 * Tests for the value-to-text formatters, each taking a value in the parameter's unit and a
 * maximum length and returning the display text. expectTexts runs every case at maximum lengths 0,
 * 3 and 1024 and expects the same text each time, so in these cases the length never shortens a
 * text. The tables sit on the rounding borders where a text changes form. A last test checks the
 * bytes of the minus sign.
 */
#include "processor/ValueTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Format = juce::String (*) (float, int);

// A value in the parameter's unit and the exact text expected for it.
struct Case
{
    float value;
    std::string text; // UTF-8; "−" is U+2212
};

// Compared as std::string, so the check works on UTF-8 bytes, the same form as the expected texts.
void expectTexts (Format format, const char* name, const std::vector<Case>& cases)
{
    for (const auto& c : cases)
        for (int maximumLength : {0, 3, 1024})
            EXPECT_EQ (format (c.value, maximumLength).toStdString(), c.text)
                << name << " (" << c.value << ", " << maximumLength << ")";
}
} // namespace

TEST (ValueTexts, Hz)
{
    // Below 1 kHz the text shows whole Hz, and these cases pin ties to even: 55.5 gives 56 but
    // 50.5 gives 50. 999.5 rounds to "1000 Hz" instead of switching to kHz, which starts at
    // exactly 1000. kHz show two decimals, and 1005 gives "1.00 kHz".
    expectTexts (formatHz, "formatHz", {
                                           {20.0f, "20 Hz"},
                                           {55.5f, "56 Hz"},
                                           {50.5f, "50 Hz"},
                                           {200.0f, "200 Hz"},
                                           {999.4f, "999 Hz"},
                                           {999.5f, "1000 Hz"},
                                           {1000.0f, "1.00 kHz"},
                                           {1005.0f, "1.00 kHz"},
                                           {1234.5f, "1.23 kHz"},
                                           {12000.0f, "12.00 kHz"},
                                           {20000.0f, "20.00 kHz"},
                                       });
}

TEST (ValueTexts, Semitones)
{
    // Two decimals below 10 semitones in magnitude and one decimal from 10, with a plus for
    // positive values. Values that round to 0.00 show no sign, as ±0.005 shows. 9.996 gives
    // "+10.00 HT", so the decimal count follows the value before rounding.
    expectTexts (formatSemitones, "formatSemitones", {
                                                         {-24.0f, "−24.0 HT"},
                                                         {-12.5f, "−12.5 HT"},
                                                         {-0.01f, "−0.01 HT"},
                                                         {0.0f, "0.00 HT"},
                                                         {0.5f, "+0.50 HT"},
                                                         {9.99f, "+9.99 HT"},
                                                         {10.0f, "+10.0 HT"},
                                                         {21.5f, "+21.5 HT"},
                                                         {48.0f, "+48.0 HT"},
                                                         {0.005f, "0.00 HT"},
                                                         {-0.005f, "0.00 HT"},
                                                         {-0.004f, "0.00 HT"},
                                                         {0.006f, "+0.01 HT"},
                                                         {9.996f, "+10.00 HT"},
                                                     });
}

TEST (ValueTexts, Time)
{
    // One decimal in ms below 10 ms. From 10 ms the text shows whole ms, plus a decimal only when
    // it isn't zero (12.3 ms, 999.9 ms, but 50 ms). From 1 s it shows two decimals in seconds.
    // 0.00999 is below 10 ms, so it keeps its decimal and shows "10.0 ms".
    expectTexts (formatTime, "formatTime", {
                                               {0.0f, "0.0 ms"},
                                               {0.002f, "2.0 ms"},
                                               {0.0055f, "5.5 ms"},
                                               {0.0099f, "9.9 ms"},
                                               {0.00999f, "10.0 ms"},
                                               {0.01f, "10 ms"},
                                               {0.0123f, "12.3 ms"},
                                               {0.05f, "50 ms"},
                                               {0.1234f, "123.4 ms"},
                                               {0.25f, "250 ms"},
                                               {0.999f, "999 ms"},
                                               {0.9999f, "999.9 ms"},
                                               {1.0f, "1.00 s"},
                                               {1.5f, "1.50 s"},
                                               {5.0f, "5.00 s"},
                                           });
}

TEST (ValueTexts, Percent)
{
    // Whole percent of a fraction: 0.125 is a tie at 12.5 and shows 12, while 0.135 shows 14.
    expectTexts (formatPercent, "formatPercent", {
                                                     {0.0f, "0 %"},
                                                     {0.004f, "0 %"},
                                                     {0.125f, "12 %"},
                                                     {0.135f, "14 %"},
                                                     {0.45f, "45 %"},
                                                     {1.0f, "100 %"},
                                                 });
}

TEST (ValueTexts, Mix)
{
    // Whole-percent shares, with the value's own share on the right (0.7 gives 30 : 70). At 0.125
    // both shares are ties, 87.5 and 12.5, and show 88 and 12.
    expectTexts (formatMix, "formatMix", {
                                             {0.0f, "100 : 0"},
                                             {0.125f, "88 : 12"},
                                             {0.4f, "60 : 40"},
                                             {0.5f, "50 : 50"},
                                             {0.7f, "30 : 70"},
                                             {1.0f, "0 : 100"},
                                         });
}

TEST (ValueTexts, Colour)
{
    // The distance from 0.5, doubled into percent: 0.2 is 0.3 below and shows "Dunkel 60 %". 0.47
    // and 0.53 are border cases between a side and "Neutral".
    expectTexts (formatColour, "formatColour", {
                                                   {0.0f, "Dunkel 100 %"},
                                                   {0.2f, "Dunkel 60 %"},
                                                   {0.4f, "Dunkel 20 %"},
                                                   {0.5f, "Neutral"},
                                                   {0.55f, "Hell 10 %"},
                                                   {0.8f, "Hell 60 %"},
                                                   {1.0f, "Hell 100 %"},
                                                   {0.47f, "Dunkel 6 %"},
                                                   {0.53f, "Neutral"},
                                               });
}

TEST (ValueTexts, Octaves)
{
    // Depth times 7, with one decimal and a sign: 0.3 gives "+2.1 Okt". Unlike semitones, ±0.006
    // keep their sign though they round to 0.0, while an exact 0 shows "0.0 Okt".
    expectTexts (formatOctaves, "formatOctaves", {
                                                     {-1.0f, "−7.0 Okt"},
                                                     {-0.5f, "−3.5 Okt"},
                                                     {0.0f, "0.0 Okt"},
                                                     {0.1f, "+0.7 Okt"},
                                                     {0.3f, "+2.1 Okt"},
                                                     {1.0f, "+7.0 Okt"},
                                                     {0.006f, "+0.0 Okt"},
                                                     {-0.006f, "−0.0 Okt"},
                                                 });
}

TEST (ValueTexts, LevelAndGainKeepTheSignOfSmallNegatives)
{
    // These texts use the ASCII '-' and no plus sign; −0.04 rounds to "-0.0" and keeps its minus.
    const std::vector<Case> cases = {
        {-36.0f, "-36.0 dB"},
        {-24.0f, "-24.0 dB"},
        {-6.5f, "-6.5 dB"},
        {-5.0f, "-5.0 dB"},
        {-0.04f, "-0.0 dB"},
        {0.0f, "0.0 dB"},
        {6.0f, "6.0 dB"},
    };
    // One table serves both formatters, which must give identical texts for these values.
    expectTexts (formatLevel, "formatLevel", cases);
    expectTexts (formatGain, "formatGain", cases);
}

TEST (ValueTexts, Pan)
{
    // Whole percent toward a side. Values under 0.02 in magnitude show "Mitte", even 0.019, which
    // would round to 2, while ±0.02 show "L 2" and "R 2".
    expectTexts (formatPan, "formatPan", {
                                             {-1.0f, "L 100"},
                                             {-0.15f, "L 15"},
                                             {0.0f, "Mitte"},
                                             {0.1f, "R 10"},
                                             {0.125f, "R 12"},
                                             {1.0f, "R 100"},
                                             {0.02f, "R 2"},
                                             {-0.02f, "L 2"},
                                             {0.019f, "Mitte"},
                                             {-0.019f, "Mitte"},
                                         });
}

TEST (ValueTexts, MinusSignIsUnicodeMinus)
{
    // Checks raw UTF-8 bytes: the first three must encode U+2212 rather than one ASCII '-'. The
    // size check keeps the indexing inside the string.
    const auto text = formatSemitones (-1.0f, 0).toStdString();
    ASSERT_GE (text.size(), 3u);
    EXPECT_EQ ((unsigned char) text[0], 0xE2);
    EXPECT_EQ ((unsigned char) text[1], 0x88);
    EXPECT_EQ ((unsigned char) text[2], 0x92);
}
