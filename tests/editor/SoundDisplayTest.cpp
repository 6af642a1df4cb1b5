/*
 * Tests SoundDisplay, which renders the selected pad's hit into per-column min, max and pitch
 * values and paints them with a grid, a title, an info line and a flashing frame. The fixture
 * pairs a RumbeloProcessor with a 632 x 250 display. refresh() re-renders only when the selected
 * pad or its sound has changed, and returns whether it did. The column checks compare against
 * renderReference, which follows the same recipe through drum::Voice. Painted images are probed at
 * known pixels of the plot, which sits at (16, 30) and is 600 x 200.
 */
#include "WidgetTestSupport.h"

#include "editor/LookAndFeel.h"
#include "editor/SoundDisplay.h"

#include <cmath>

namespace
{
// A display 632 x 250: its plot is 600 x 200 at (16, 30), so grid lines fall on whole pixels.
struct SoundDisplayTest : ::testing::Test
{
    SoundDisplayTest() { display.setSize (632, 250); }

    juce::RangedAudioParameter& parameter (int pad, drum::PadParam param)
    {
        return *processor.getPadParameter (pad, param);
    }

    // Selection goes through the "pad" parameter with a plain pad number, the same parameter a
    // PadButton press changes.
    void select (int pad) { widgettest::setParameter (*processor.apvts.getParameter ("pad"), (float) pad); }

    /** The selected pad's hit rendered the way the display promises to: 32 kHz, velocity 1,
        the fixed seed, at most 3 s. */
    std::vector<float> renderReference (std::vector<float>& pitch)
    {
        const auto pad = processor.getSelectedPad();
        // The coefficients are updated after the 32 kHz rate is set, so they are computed for that
        // rate.
        drum::Voice voice;
        voice.sampleRate = 32000.0f;
        voice.updateCoefficients();
        voice.start (pad, processor.readPadSound (pad), 1.0f, 0.0f, 0x51F15E, 1);
        std::vector<float> mono;

        // Rendering stops when the voice goes inactive or at 96000 samples, which is 3 s at 32
        // kHz. Left and right are averaged to mono, and the oscillator frequency is recorded for
        // every sample alongside.
        while (voice.active && mono.size() < 96000)
        {
            float l, r, s;
            voice.renderSample (l, r, s);
            mono.push_back ((l + r) * 0.5f);
            pitch.push_back (voice.currentFreq);
        }

        return mono;
    }

    RumbeloProcessor processor;
    SoundDisplay display{processor};
};

// Counts the pixels in area that pass test, scanning row by row; the right and bottom edges are
// exclusive.
int countPixels (const juce::Image& image, juce::Rectangle<int> area, std::function<bool (juce::Colour)> test)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += test (image.getPixelAt (x, y)) ? 1 : 0;
    return count;
}

bool isGoldish (juce::Colour c)
{
    // A loose test for gold, the colour of the pitch label: high red and green, low blue.
    return c.getRed() > 0xC0 && c.getGreen() > 0x90 && c.getBlue() < 0x90;
}
} // namespace

TEST (SoundDisplayTexts, FormatLengthPeakAndGridStep)
{
    // Below 1 s, lengths show rounded whole milliseconds, so 31999 / 32000 s becomes "1000 ms"
    // rather than "1,00 s" and 0.4 ms shows as "0 ms". From 1 s on, lengths show seconds with two
    // decimals and a decimal comma.
    const std::pair<float, const char*> lengths[] = {
        {0.25f, "250 ms"},
        {31999.0f / 32000.0f, "1000 ms"},
        {1.0f, "1,00 s"},
        {2.5f, "2,50 s"},
        {3.0f, "3,00 s"},
        {0.0f, "0 ms"},
        {0.0004f, "0 ms"},
    };
    for (const auto& [seconds, text] : lengths)
        EXPECT_EQ (formatLength (seconds), juce::String::fromUTF8 (text)) << seconds;

    // Peaks are shown in dB with one decimal and a comma, with a floor of -60. For example, 0.5
    // gives 20 log10 0.5, about "-6,0"; 0 and 1e-9 give "-60,0"; and values above 1 come out
    // positive.
    const std::pair<float, const char*> peaks[] = {
        {0.0f, "-60,0"},
        {1.0f, "0,0"},
        {0.5f, "-6,0"},
        {1.0e-9f, "-60,0"},
        {2.0f, "6,0"},
    };
    for (const auto& [peak, text] : peaks)
        EXPECT_EQ (SoundDisplay::formatPeak (peak), juce::String (text)) << peak;

    // The grid step is 0.5 s for lengths above 1.2 s, 0.1 s for lengths above 0.3 s, and 0.05 s
    // otherwise. The pairs sit on each side of both thresholds.
    const std::pair<float, float> steps[] = {
        {3.0f, 0.5f},
        {1.21f, 0.5f},
        {1.2f, 0.1f},
        {0.31f, 0.1f},
        {0.3f, 0.05f},
        {0.01f, 0.05f},
    };
    for (const auto& [length, step] : steps)
        EXPECT_EQ (SoundDisplay::gridStep (length), step) << length;
}

TEST_F (SoundDisplayTest, BeforeTheFirstRefreshDrawsOnlyBackgroundAndFrame)
{
    EXPECT_EQ (display.getLastPad(), -1);
    EXPECT_TRUE (display.getColumnMax().empty());
    EXPECT_TRUE (display.titleText().isEmpty());

    const auto image = widgettest::paintToImage (display);
    // (316, 0) lies on the top frame edge at the horizontal middle, and (316, 125) lies in the
    // translucent background inside the frame.
    EXPECT_TRUE (widgettest::pixelNear (image, 316, 0, 0xFF1D3B66, 1));
    const auto background = image.getPixelAt (316, 125);
    EXPECT_TRUE (widgettest::pixelNear (image, 316, 125, 0x9E061430, 1));
    // Title, plot, centre line and labels would all cover parts of this area.
    EXPECT_EQ (countPixels (image, {14, 8, 604, 232}, [background] (juce::Colour c)
                            { return c != background; }),
               0);
}

TEST_F (SoundDisplayTest, RendersTheSelectedPadIntoColumns)
{
    select (1);
    ASSERT_TRUE (display.refresh());
    std::vector<float> pitch;
    const auto mono = renderReference (pitch);
    // n is the reference length, and it must be at least 520 so that every column can receive a
    // sample.
    const auto n = mono.size();
    ASSERT_GE (n, 520u);

    EXPECT_EQ (display.getLastPad(), 1);
    EXPECT_EQ (display.getLengthSeconds(), (float) n / 32000.0f);
    // Each of the three column arrays holds 520 entries, whatever the hit's length.
    ASSERT_EQ (display.getColumnMax().size(), 520u);
    ASSERT_EQ (display.getColumnMin().size(), 520u);
    ASSERT_EQ (display.getColumnPitch().size(), 520u);

    // Column j holds the samples i with floor (i * 520 / n) = j: from ceil (j * n / 520) on.
    float peak = 0.0f;
    for (size_t j = 0; j < 520; ++j)
    {
        // (j * n + 519) / 520 is ceil (j * n / 520) in integer arithmetic. For example, with n =
        // 1040, column 3 covers samples 6 and 7.
        const auto first = (j * n + 519) / 520;
        const auto end = ((j + 1) * n + 519) / 520;
        ASSERT_LT (first, end) << "column " << j << " received no sample";
        // lo and hi start at 0, so a column's minimum is never above 0 and its maximum never below
        // 0.
        float lo = 0.0f, hi = 0.0f;
        for (auto i = first; i < end; ++i)
        {
            lo = std::min (lo, mono[i]);
            hi = std::max (hi, mono[i]);
            peak = std::max (peak, std::abs (mono[i]));
        }
        EXPECT_EQ (display.getColumnMin()[j], lo) << j;
        EXPECT_EQ (display.getColumnMax()[j], hi) << j;
        // Each column's pitch is the frequency at the column's last sample.
        EXPECT_EQ (display.getColumnPitch()[j], pitch[end - 1]) << j;
    }
    EXPECT_EQ (display.getPeak(), peak);
    EXPECT_GT (peak, 0.01f);
}

TEST_F (SoundDisplayTest, AHitShorterThanTheColumnsLeavesGapsAtZero)
{
    // setValueNotifyingHost takes a normalised value, so 0 is the shortest decay. With only
    // oscillator 1 on and no attack, the hit ends in fewer than 520 samples.
    parameter (0, drum::PadParam::decay).setValueNotifyingHost (0.0f); // 10 ms
    widgettest::setParameter (parameter (0, drum::PadParam::noise), 0.0f);
    widgettest::setParameter (parameter (0, drum::PadParam::click), 0.0f);
    widgettest::setParameter (parameter (0, drum::PadParam::attack), 0.0f);
    widgettest::setParameter (parameter (0, drum::PadParam::oscLevel), 1.0f);
    select (0);
    ASSERT_TRUE (display.refresh());

    std::vector<float> pitch;
    const auto n = renderReference (pitch).size();
    ASSERT_LT (n, 520u);
    EXPECT_EQ (display.getLengthSeconds(), (float) n / 32000.0f);

    const auto& columnPitch = display.getColumnPitch();
    std::vector<bool> filled (520, false);
    // With n < 520, sample i lands in column i * 520 / n, so some columns get no sample. Those
    // columns must keep pitch 0 and min and max 0.
    for (size_t i = 0; i < n; ++i)
        filled[i * 520 / n] = true;

    for (size_t j = 0; j < 520; ++j)
    {
        EXPECT_EQ (columnPitch[j] > 0.0f, (bool) filled[j]) << j;
        if (! filled[j])
        {
            EXPECT_EQ (display.getColumnMin()[j], 0.0f) << j;
            EXPECT_EQ (display.getColumnMax()[j], 0.0f) << j;
        }
    }
    EXPECT_GT (columnPitch[0], 0.0f);
    // The last column is always a gap here: the last sample maps to (n - 1) * 520 / n = 520 - 520
    // / n, which floors to at most 518 when n < 520.
    EXPECT_EQ (columnPitch[519], 0.0f);
}

TEST_F (SoundDisplayTest, CutsALongHitAtThreeSecondsAndDrawsItsGrid)
{
    // widgettest::setParameter takes plain values, so a decay of 5 makes the hit outlast the 3 s
    // cap, and the length reads exactly 3,00 s.
    widgettest::setParameter (parameter (0, drum::PadParam::decay), 5.0f);
    widgettest::setParameter (parameter (0, drum::PadParam::attack), 0.0f);
    select (0);
    ASSERT_TRUE (display.refresh());
    EXPECT_EQ (display.getLengthSeconds(), 3.0f);
    EXPECT_TRUE (display.infoText().contains (juce::String::fromUTF8 ("L\xc3\xa4nge 3,00 s")));

    // Over opaque black, as in the editor, so the blends are exact.
    const auto image = widgettest::paintToImage (display, juce::Colours::black);
    widgettest::writePng (image, "sound-display-long.png");

    // Lines every 0.5 s at x = 16 + 100 k, in a row above the waveform's reach (92 % of the half height).
    const int y = 33;
    const auto bg = image.getPixelAt (66, y).getARGB();
    // For 3 s over 600 px, 0.5 s is 100 px, so the lines sit at x 116 to 516. Each line must be
    // one pixel wide with untouched background on both sides, and no line is drawn at the plot's
    // left edge (16) or right edge (615).
    for (int x : {116, 216, 316, 416, 516})
    {
        EXPECT_TRUE (widgettest::pixelNear (image, x, y, widgettest::blend (bg, 0x0FFFFFFF), 2)) << x;
        EXPECT_TRUE (widgettest::pixelNear (image, x + 1, y, bg, 0)) << x;
        EXPECT_TRUE (widgettest::pixelNear (image, x - 1, y, bg, 0)) << x;
    }
    EXPECT_TRUE (widgettest::pixelNear (image, 16, y, bg, 0));
    EXPECT_TRUE (widgettest::pixelNear (image, 615, y, bg, 0));
}

TEST_F (SoundDisplayTest, RendersAgainOnlyWhenPadOrSoundChanges)
{
    widgettest::RepaintCounter repaints (display);
    select (0);
    EXPECT_TRUE (display.refresh());
    EXPECT_EQ (repaints.count, 1);
    // A second refresh with nothing changed returns false and does not repaint.
    EXPECT_FALSE (display.refresh());
    EXPECT_EQ (repaints.count, 1);

    // Another pad's sound is not shown.
    widgettest::setParameter (parameter (4, drum::PadParam::pitch), 900.0f);
    EXPECT_FALSE (display.refresh());

    // The smallest step of the shown pad's pitch (0.01 Hz) is a change.
    auto& pitch = parameter (0, drum::PadParam::pitch);
    // Reads the plain pitch value back, adds 0.01 Hz and writes it, so the change is the
    // parameter's smallest step.
    widgettest::setParameter (pitch, pitch.convertFrom0to1 (pitch.getValue()) + 0.01f);
    EXPECT_TRUE (display.refresh());
    EXPECT_FALSE (display.refresh());

    // A pad with exactly the same sound is still another pad.
    for (int i = 0; i < drum::numPadParams; ++i)
        parameter (3, (drum::PadParam) i).setValueNotifyingHost (parameter (0, (drum::PadParam) i).getValue());
    // The two pads now have equal sounds, so the next refresh can only be triggered by the change
    // of pad number.
    ASSERT_TRUE (processor.readPadSound (3) == processor.readPadSound (0));
    select (3);
    EXPECT_TRUE (display.refresh());
    EXPECT_EQ (display.getLastPad(), 3);
}

TEST_F (SoundDisplayTest, WritesTitleAndInfoLine)
{
    select (0);
    display.refresh();
    EXPECT_EQ (display.titleText(), juce::String::fromUTF8 ("Bassdrum  \xc2\xb7  C1 (36)"));

    const auto sound = processor.readPadSound (0);
    ASSERT_GT (sound.oscLevel, 0.0f);
    // The info line joins the kit, the length, the peak in dB and oscillator 1's pitch rounded to
    // whole Hz, with one separator between each. The length and peak reuse the formatting
    // functions tested above.
    const auto expected = juce::String::fromUTF8 ("Kit Analog-Klassik  \xc2\xb7  L\xc3\xa4nge ") + formatLength (display.getLengthSeconds()) + juce::String::fromUTF8 ("  \xc2\xb7  Spitze ") + SoundDisplay::formatPeak (display.getPeak()) + juce::String::fromUTF8 (" dB  \xc2\xb7  Osz 1 ") + juce::String (juce::roundToInt (sound.pitch)) + " Hz";
    EXPECT_EQ (display.infoText(), expected);
    EXPECT_TRUE (display.infoText().contains (",")) << "lengths and peaks use a decimal comma";

    select (11);
    display.refresh();
    EXPECT_EQ (display.titleText(), juce::String::fromUTF8 ("Kuhglocke  \xc2\xb7  G#2 (56)"));
}

TEST_F (SoundDisplayTest, WithoutOscillatorOneShowsNoPitch)
{
    select (0);
    display.refresh();
    const auto withPitch = widgettest::paintToImage (display);

    // Silencing all three sources leaves no sound. The peak then sits at the -60 dB floor, and no
    // pitch part is appended to the info line.
    widgettest::setParameter (parameter (0, drum::PadParam::oscLevel), 0.0f);
    widgettest::setParameter (parameter (0, drum::PadParam::noise), 0.0f);
    widgettest::setParameter (parameter (0, drum::PadParam::click), 0.0f);
    ASSERT_TRUE (display.refresh());
    const auto silent = widgettest::paintToImage (display);
    widgettest::writePng (silent, "sound-display-silent.png");

    EXPECT_FALSE (display.infoText().contains ("Osz 1"));
    EXPECT_TRUE (display.infoText().endsWith ("Spitze -60,0 dB"));

    // The gold axis label "— Tonhöhe Osz 1" under the middle of the plot.
    const juce::Rectangle<int> label (236, 233, 160, 14);
    EXPECT_GT (countPixels (withPitch, label, isGoldish), 20);
    EXPECT_EQ (countPixels (silent, label, isGoldish), 0);
    EXPECT_EQ (countPixels (silent, {16, 30, 600, 200}, isGoldish), 0);

    // Silence is a thin band just under the centre line (y 130): nothing above it.
    const auto bg = silent.getPixelAt (20, 60);
    // Row 126 is 4 px above the centre line at 130 and must be untouched background, while row 130
    // must differ from it.
    EXPECT_TRUE (widgettest::pixelNear (silent, 300, 126, bg.getARGB(), 0));
    EXPECT_FALSE (widgettest::pixelNear (silent, 300, 130, bg.getARGB(), 4));
}

TEST_F (SoundDisplayTest, FrameFlashesInThePadColourAndFades)
{
    select (2);
    display.refresh();
    {
        widgettest::RepaintCounter repaints (display);
        EXPECT_FALSE (display.decayFlash());
        EXPECT_EQ (repaints.count, 0);
        display.showHit();
        // showHit and the first decayFlash each repaint once, which makes two.
        EXPECT_TRUE (display.decayFlash());
        EXPECT_EQ (repaints.count, 2);
    }

    display.showHit();
    EXPECT_TRUE (widgettest::pixelNear (widgettest::paintToImage (display), 316, 0, padColour (2).getARGB(), 1));

    int steps = 0;
    while (display.decayFlash())
        ++steps;

    // From a fresh hit, the frame fades back to its normal colour in 25 steps, after which
    // decayFlash returns false.
    EXPECT_EQ (steps, 25);
    EXPECT_TRUE (widgettest::pixelNear (widgettest::paintToImage (display), 316, 0, 0xFF1D3B66, 1));
}

TEST_F (SoundDisplayTest, PictureOfTheBassDrumOfKitZero)
{
    // A wider and much shorter size than the fixture's. The picture is written out, and one pixel
    // is checked.
    display.setSize (1068, 104);
    select (0);
    display.refresh();
    const auto image = widgettest::paintToImage (display, Palette::navyDark);
    widgettest::writePng (image, "sound-display-bassdrum-kit0.png");

    // The waveform is drawn in the pad colour left of the plot, just above the centre line.
    const auto c = image.getPixelAt (20, 54);
    // High red and low blue match pad 0's colour, 0xFFFF7A2A, which identifies the waveform there.
    EXPECT_GT (c.getRed(), 0xC0);
    EXPECT_LT (c.getBlue(), 0x80);
}
