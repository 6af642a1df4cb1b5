/*
 * A pad tile that, on press, writes the "pad" parameter and sends a note-on for the pad's General
 * MIDI note into the processor's keyboard state, then a note-off for the same note on release. The
 * editor's timer drives the rest: setSelected marks the chosen tile, showHit lights the glow from
 * a hit's velocity, and decayFlash fades it once per tick. paint stacks body, selection tint,
 * glow, hover wash, colour stripe, outline and the two text lines, in that order.
 */
#include "PadButton.h"

#include "LookAndFeel.h"

namespace
{
// MIDI channel 10 in JUCE's 1-based numbering, the General MIDI drum channel, the same one the
// editor's keyboard strip plays on.
constexpr int drumChannel = 10;
constexpr float cornerSize = 10.0f;
} // namespace

juce::String noteName (int note)
{
    // Sharps, with the octave number and middle C counted as octave 3: note 36 gives "C1", note 60
    // gives "C3".
    return juce::MidiMessage::getMidiNoteName (note, true, true, 3);
}

// The index is clamped, so every later lookup in drum::padTable stays in range.
PadButton::PadButton (RumbeloProcessor& processorToUse, int padIndex) :
    processor (processorToUse), index (juce::jlimit (0, drum::numPads - 1, padIndex))
{
    setRepaintsOnMouseActivity (true);
    setTooltip (juce::String::fromUTF8 ("Klick w\xc3\xa4hlt das Pad und schl\xc3\xa4gt es an \xe2\x80\x93 oben laut, unten leise"));
}

PadButton::~PadButton() = default;

float PadButton::velocityForPress (int y, int height)
{
    // Example: a press at y 44 on an 88-high tile gives ratio 0.5 and velocity 0.675. Points
    // outside the tile clamp to 0.35..1, and jmax keeps a zero height from dividing by zero.
    const auto ratio = juce::jlimit (0.0f, 1.0f, (float) y / (float) juce::jmax (height, 1));
    return 1.0f - 0.65f * ratio;
}

void PadButton::mouseDown (const juce::MouseEvent& e)
{
    // Selecting writes "pad" without a gesture, notifying the host even when the pad is
    // already selected; the editor's timer then marks this button.
    if (auto* padParameter = processor.apvts.getParameter ("pad"))
        padParameter->setValueNotifyingHost (padParameter->convertTo0to1 ((float) index));

    processor.keyboardState.noteOn (drumChannel, drum::padTable[index].gmNote,
                                    velocityForPress (e.y, getHeight()));
}

void PadButton::mouseUp (const juce::MouseEvent&)
{
    processor.keyboardState.noteOff (drumChannel, drum::padTable[index].gmNote, 0.0f);
}

void PadButton::setSelected (bool shouldBeSelected)
{
    if (selected == shouldBeSelected)
        return;

    selected = shouldBeSelected;
    repaint();
}

void PadButton::showHit (float velocity)
{
    // Velocity 0..1 maps to a flash of 0.45..1, so even a soft hit shows.
    flash = velocity * 0.55f + 0.45f;
    repaint();
}

bool PadButton::decayFlash()
{
    // The negated test also stops on a NaN flash.
    if (! (flash > 0.0f))
        return false;

    // Starting from 1.0, it takes 23 ticks (about 0.76 s at 33 ms) to drop below 0.02. The value
    // is then snapped to 0, so paint stops drawing the glow and the next call returns without
    // repainting.
    flash *= 0.84f;

    if (flash < 0.02f)
        flash = 0.0f;

    repaint();
    return true;
}

void PadButton::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto r = getLocalBounds().toFloat().reduced (1.0f);
    const auto c = padColour (index);

    g.setGradientFill (juce::ColourGradient (Palette::navyLight.brighter (0.12f), 0.0f, 1.0f,
                                             Palette::navyDark, 0.0f, r.getBottom(), false));
    g.fillRoundedRectangle (r, cornerSize);

    if (selected)
    {
        g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x38));
        g.fillRoundedRectangle (r, cornerSize);
    }

    if (flash > 0.0f)
    {
        // A radial glow, strongest at the centre and fading towards the top-left corner.
        g.setGradientFill (juce::ColourGradient (c.withAlpha (flash * 0.75f), r.getCentreX(), r.getCentreY(),
                                                 c.withAlpha (flash * 0.12f), r.getX(), r.getY(), true));
        g.fillRoundedRectangle (r, cornerSize);
    }

    // The hover wash is skipped on the selected tile, so the accent tint stays clear.
    if (isMouseOver (false) && ! selected)
    {
        g.setColour (Palette::white.withAlpha ((juce::uint8) 0x0D));
        g.fillRoundedRectangle (r, cornerSize);
    }

    g.setColour (c);
    // The colour stripe is inset 10 units on each side. jmax stops the width from going negative
    // on tiles narrower than 20.
    g.fillRoundedRectangle (r.getX() + 10.0f, r.getY() + 6.0f,
                            juce::jmax (r.getWidth() - 20.0f, 0.0f), 4.0f, 2.0f);

    if (selected)
    {
        g.setColour (Palette::accent);
        g.drawRoundedRectangle (r, cornerSize, 2.0f);
    }
    else
    {
        g.setColour (Palette::frame.withAlpha ((juce::uint8) 0xCC));
        g.drawRoundedRectangle (r, cornerSize, 1.0f);
    }

    const auto& pad = drum::padTable[index];
    g.setColour (Palette::white);
    g.setFont (uiFont (13.0f, juce::Font::bold));
    // The name may take two lines and may shrink to 80% of its size before it is cut.
    g.drawFittedText (juce::String::fromUTF8 (pad.name), 4, 18, juce::jmax (w - 8, 0), 36,
                      juce::Justification::centred, 2, 0.8f);

    g.setColour (juce::Colour (0xFFA9BBD6));
    g.setFont (uiFont (11.0f, juce::Font::plain));
    // The bottom line reads, for example, "C1 · 36".
    g.drawText (noteName (pad.gmNote) + juce::String::fromUTF8 (" \xc2\xb7 ") + juce::String (pad.gmNote),
                juce::Rectangle<float> (0.0f, (float) h - 26.0f, (float) w, 18.0f),
                juce::Justification::centred, true);
}
