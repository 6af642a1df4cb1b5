/*
 * Renders the selected pad's hit offline with a private drum::Voice at 32 kHz, folds the samples
 * into 520 columns of minimum, maximum and pitch, and paints them as a filled waveform over a time
 * grid, with a pitch curve and two text lines. refresh() is the only writer of lastPad, lastSound,
 * the column vectors, lengthSeconds and peak. paint() and the text helpers only read those fields,
 * so before the first render lastPad is -1 and only the frame is drawn. showHit() sets a separate
 * flash value that tints and thickens the frame, and repeated decayFlash() calls fade it out.
 */
#include "SoundDisplay.h"

#include "../processor/FactoryKits.h"
#include "LookAndFeel.h"
#include "PadButton.h"

#include <cmath>

namespace
{
// Corner radius shared by the background fill and the outline.
constexpr float cornerSize = 12.0f;

// Formats with the given number of decimals, then swaps the point for a comma, e.g. 1.25 with 2
// decimals gives "1,25".
juce::String withDecimalComma (double value, int decimals)
{
    return juce::String (value, decimals).replaceCharacter ('.', ',');
}

const juce::String separator = juce::String::fromUTF8 ("  \xc2\xb7  ");
} // namespace

juce::String formatLength (float seconds)
{
    if (seconds < 1.0f)
        return juce::String (juce::roundToInt (seconds * 1000.0f)) + " ms";

    return withDecimalComma ((double) seconds, 2) + " s";
}

juce::String SoundDisplay::formatPeak (float peakLevel)
{
    // A level of zero or below has no logarithm and goes straight to the -60 dB floor. For
    // example, 0.5 gives 20 * log10 0.5 ≈ -6.02, shown as "-6,0".
    const auto peakDb = peakLevel > 0.0f ? juce::jmax (20.0f * std::log10 (peakLevel), -60.0f) : -60.0f;
    return withDecimalComma ((double) peakDb, 1);
}

// Hits over 1.2 s get half-second lines, hits over 0.3 s get 0.1 s lines, and shorter hits get
// 0.05 s lines.
float SoundDisplay::gridStep (float length)
{
    if (length > 1.2f)
        return 0.5f;

    return length > 0.3f ? 0.1f : 0.05f;
}

SoundDisplay::SoundDisplay (RumbeloProcessor& processorToUse) :
    processor (processorToUse)
{
    // Neither the display nor any child takes mouse clicks.
    setInterceptsMouseClicks (false, false);
}

SoundDisplay::~SoundDisplay() = default;

bool SoundDisplay::refresh()
{
    const auto pad = processor.getSelectedPad();
    const auto sound = processor.readPadSound (pad);

    // An unchanged pad and sound skip the costly render; the false result tells the caller that
    // nothing was repainted.
    if (pad == lastPad && sound == lastSound)
        return false;

    lastPad = pad;
    lastSound = sound;

    // The sample rate is set before start(), so the coefficients are computed for 32 kHz. The
    // fixed noiseSeed gives every render of one sound the same noise.
    drum::Voice voice;
    voice.sampleRate = (float) renderRate;
    voice.active = false;
    voice.updateCoefficients();
    voice.start (pad, sound, 1.0f, 0.0f, noiseSeed, 1);

    std::vector<float> mono ((size_t) maxSamples), pitch ((size_t) maxSamples);
    // renderMono stops when the voice ends, so n is the hit's real length, capped at 3 s. For
    // example, 9600 samples give 0.3 s.
    const auto n = (uint64_t) voice.renderMono (mono.data(), pitch.data(), maxSamples);
    lengthSeconds = (float) n / (float) renderRate;
    columnMin.assign (numColumns, 0.0f);
    columnMax.assign (numColumns, 0.0f);
    columnPitch.assign (numColumns, 0.0f);

    // Sample i goes into column i * 520 / n (truncated); the boundary walks along with i
    // so a 3 s render needs no 64-bit division per sample. The current column's extremes and
    // the peak stay in locals, which the stores into the columns cannot alias.
    uint64_t column = 0, boundary = n;
    float low = 0.0f, high = 0.0f, loudest = 0.0f;

    for (uint64_t i = 0, scaled = 0; i < n; ++i, scaled += numColumns)
    {
        // With n = 1040, scaled reaches 1040 at i = 2, which flushes column 0, so each column
        // takes two samples. With n < 520 one sample can flush several columns; the skipped
        // columns keep zeros.
        while (scaled >= boundary)
        {
            columnMin[column] = low;
            columnMax[column] = high;
            // Each new column starts from 0, so its range always includes the centre line.
            low = high = 0.0f;
            ++column;
            boundary += n;
        }

        low = std::min (low, mono[i]);
        high = std::max (high, mono[i]);
        // A column keeps the pitch of its last sample.
        columnPitch[column] = pitch[i];
        loudest = std::max (loudest, std::abs (mono[i]));
    }

    // The last column is never flushed inside the loop; its index is at most 519 because i * 520 <
    // n * 520.
    if (n > 0)
    {
        columnMin[column] = low;
        columnMax[column] = high;
    }

    peak = loudest;

    repaint();
    return true;
}

void SoundDisplay::showHit()
{
    flash = 1.0f;
    repaint();
}

bool SoundDisplay::decayFlash()
{
    // The negated test also treats a NaN flash as dark.
    if (! (flash > 0.0f))
        return false;

    // From 1.0 the 25th call takes the value below 0.02, where it snaps to 0.
    flash *= 0.85f;

    if (flash < 0.02f)
        flash = 0.0f;

    repaint();
    return true;
}

juce::String SoundDisplay::titleText() const
{
    if (lastPad < 0)
        return {};

    const auto& pad = drum::padTable[lastPad];
    return juce::String::fromUTF8 (pad.name) + separator + noteName (pad.gmNote) + " (" + juce::String (pad.gmNote) + ")";
}

juce::String SoundDisplay::infoText() const
{
    if (lastPad < 0)
        return {};

    // The kit is read now rather than at render time, so a kit change shows at once.
    const auto kit = juce::jlimit (0, drum::numKits - 1, processor.getCurrentKit());
    auto info = "Kit " + juce::String::fromUTF8 (drum::kitNames[kit]) + separator + juce::String::fromUTF8 ("L\xc3\xa4nge ") + formatLength (lengthSeconds) + separator + "Spitze " + formatPeak (peak) + " dB";

    if (lastSound.oscLevel > 0.0f)
        info << separator << "Osz 1 " << juce::roundToInt (lastSound.pitch) << " Hz";

    return info;
}

void SoundDisplay::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    const auto c = padColour (lastPad);

    g.setColour (Palette::navyDark.withAlpha (0.62f));
    g.fillRoundedRectangle (b, cornerSize);

    // At flash 1 the outline takes the pad colour and is 2 px thick; it returns to the plain 1 px
    // outline as flash falls.
    g.setColour (flash > 0.0f ? Palette::outline.interpolatedWith (c, flash) : Palette::outline);
    g.drawRoundedRectangle (b.reduced (0.5f), cornerSize, 1.0f + flash);

    if (lastPad < 0)
        return;

    // The plot is inset 16 px on each side, 30 px at the top for the text line and 20 px at the
    // bottom for the axis labels.
    const juce::Rectangle<float> plot (16.0f, 30.0f, b.getWidth() - 32.0f, b.getHeight() - 50.0f);
    paintGrid (g, plot);

    // The emptiness check guards the [0] reads in the painters below.
    if (! columnMax.empty())
    {
        paintWaveform (g, plot, c);

        if (lastSound.oscLevel > 0.0f)
            paintPitchCurve (g, plot);
    }

    paintTexts (g, plot);
}

void SoundDisplay::paintGrid (juce::Graphics& g, juce::Rectangle<float> p) const
{
    const auto step = gridStep (lengthSeconds);
    g.setColour (Palette::white.withAlpha (0.06f));

    // Stopping 0.0001 s short keeps a line off the right edge when the length is an exact multiple
    // of the step. For example, 0.8 s with a step of 0.1 draws lines at 0.1 to 0.7.
    for (float t = step; t < lengthSeconds - 0.0001f; t += step)
        g.fillRect (juce::Rectangle<float> (p.getX() + t / lengthSeconds * p.getWidth(), p.getY(), 1.0f, p.getHeight()));

    g.setColour (Palette::outline);
    g.fillRect (juce::Rectangle<float> (p.getX(), p.getCentreY(), p.getWidth(), 1.0f));
}

void SoundDisplay::paintWaveform (juce::Graphics& g, juce::Rectangle<float> p, juce::Colour c) const
{
    const auto cy = p.getCentreY();
    const auto columns = (int) columnMax.size();
    // The peak fills 92% of the half height, and the 0.02 floor keeps near-silence from being
    // blown up. For example, a height of 200 and a peak of 0.5 give k = 184, which puts a sample
    // of 0.5 at 92 px above the centre.
    const auto k = p.getHeight() * 0.5f * 0.92f / juce::jmax (peak, 0.02f);
    const auto dx = p.getWidth() / (float) columns;

    // The lower edge keeps half a pixel below the centre line, so silence shows as a band.
    juce::Path wave;
    // The top edge runs left to right over the maxima and the bottom edge runs back over the
    // minima, closing one polygon.
    wave.startNewSubPath (p.getX(), cy - k * columnMax[0]);

    for (int j = 1; j < columns; ++j)
        wave.lineTo (p.getX() + (float) j * dx, cy - k * columnMax[(size_t) j]);

    for (int i = columns - 1; i >= 0; --i)
        wave.lineTo (p.getX() + (float) i * dx, cy - juce::jmin (-0.5f, k * columnMin[(size_t) i]));

    wave.closeSubPath();
    // The fill fades from nearly opaque on the left to much more transparent on the right.
    g.setGradientFill (juce::ColourGradient (c.withAlpha ((juce::uint8) 0xF2), p.getX(), 0.0f,
                                             c.withAlpha ((juce::uint8) 0x59), p.getRight(), 0.0f, false));
    g.fillPath (wave);
}

void SoundDisplay::paintPitchCurve (juce::Graphics& g, juce::Rectangle<float> p) const
{
    // Octaves equally spaced from 20 Hz at the bottom to 10 kHz at the top.
    const auto pitchToY = [p] (float hz)
    {
        // 20 Hz maps to the bottom and 10 kHz to the top. For example, 200 Hz sits log2 10 / log2
        // 500 ≈ 0.37 of the height up.
        return p.getBottom() - p.getHeight() * std::log2 (juce::jlimit (20.0f, 10000.0f, hz) / 20.0f) / std::log2 (500.0f);
    };

    const auto columns = (int) columnPitch.size();
    const auto dx = p.getWidth() / (float) columns;
    juce::Path curve;
    // Column 0 is not checked; a zero there is clamped to 20 Hz, the bottom edge.
    curve.startNewSubPath (p.getX(), pitchToY (columnPitch[0]));

    // Columns that received no sample have no frequency and are stepped over.
    for (int j = 1; j < columns; ++j)
        if (columnPitch[(size_t) j] > 0.0f)
            curve.lineTo (p.getX() + (float) j * dx, pitchToY (columnPitch[(size_t) j]));

    g.setColour (Palette::gold.withAlpha ((juce::uint8) 0xE6));
    g.strokePath (curve, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void SoundDisplay::paintTexts (juce::Graphics& g, juce::Rectangle<float> p) const
{
    const auto bottom = p.getBottom();

    g.setColour (Palette::white);
    g.setFont (uiFont (15.0f, juce::Font::bold));
    g.drawText (titleText(), juce::Rectangle<float> (16.0f, 6.0f, 420.0f, 20.0f), juce::Justification::centredLeft, true);

    g.setColour (juce::Colour (lightTextArgb));
    g.setFont (uiFont (12.5f, juce::Font::plain));
    // The info line is right-aligned in a 600 px box that ends 16 px from the component's right
    // edge.
    g.drawText (infoText(), juce::Rectangle<float> ((float) getWidth() - 616.0f, 6.0f, 600.0f, 20.0f),
                juce::Justification::centredRight, true);

    g.setColour (juce::Colour (0xFFA9BBD6));
    g.setFont (uiFont (11.0f, juce::Font::plain));
    g.drawText ("0", juce::Rectangle<float> (p.getX() - 4.0f, bottom + 3.0f, 30.0f, 14.0f),
                juce::Justification::centredLeft, true);
    // The time axis is labelled with 0 under the plot's left end and the total length under its
    // right end.
    g.drawText (formatLength (lengthSeconds), juce::Rectangle<float> (p.getRight() - 80.0f, bottom + 3.0f, 80.0f, 14.0f),
                juce::Justification::centredRight, true);

    // The gold legend appears only when the pitch curve is drawn.
    if (lastSound.oscLevel > 0.0f)
    {
        g.setColour (Palette::gold);
        g.drawText (juce::String::fromUTF8 ("\xe2\x80\x94 Tonh\xc3\xb6he Osz 1"),
                    juce::Rectangle<float> (p.getX() + p.getWidth() * 0.5f - 80.0f, bottom + 3.0f, 160.0f, 14.0f),
                    juce::Justification::centred, true);
    }
}
