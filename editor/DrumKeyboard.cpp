/*
 * Paints the keyboard strip so that each key shows what it plays. keyStripColour picks a coloured
 * strip from the pad mapping and the selected pad, or none. The two draw overrides fill the key,
 * grey it when it plays nothing, then add the strip, the hover and pressed tints, and the edges.
 * The selected pad is read from the processor on every paint, so a repaint follows a change of
 * pad.
 */
#include "DrumKeyboard.h"

#include "LookAndFeel.h"

namespace
{
// Notes 60 to 96 that are not pad notes play the selected pad chromatically.
constexpr int firstChromaticNote = 60;
constexpr int lastChromaticNote = 96;
constexpr int chromaticRoot = 72; // plays the selected pad at its own pitch
const juce::Colour keyWhite (0xFFF4F8FF);
} // namespace

std::optional<juce::Colour> keyStripColour (int note, int selectedPad)
{
    const auto pad = drum::midiNoteToPad (note);

    // Pad notes are tested first, so a pad note inside 60 to 96 takes its pad's colour, not the
    // chromatic one.
    if (pad >= 0)
    {
        const auto isMainNote = drum::padTable[pad].gmNote == note;
        // An alias of a pad is drawn paler (alpha 0x73) than the pad's main note.
        return isMainNote ? padColour (pad) : padColour (pad).withAlpha ((juce::uint8) 0x73);
    }

    if (note < firstChromaticNote || note > lastChromaticNote)
        return std::nullopt;

    if (note == chromaticRoot)
        return Palette::gold;

    return padColour (selectedPad).withAlpha ((juce::uint8) 0x59);
}

DrumKeyboard::DrumKeyboard (juce::MidiKeyboardState& stateToShow, RumbeloProcessor& processorToUse) :
    juce::MidiKeyboardComponent (stateToShow, juce::KeyboardComponentBase::horizontalKeyboard),
    processor (processorToUse)
{
}

DrumKeyboard::~DrumKeyboard() = default;

void DrumKeyboard::drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                                  bool isDown, bool isOver, juce::Colour lineColour, juce::Colour textColour)
{
    const auto strip = keyStripColour (midiNoteNumber, processor.getSelectedPad());
    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();

    // Keys that play nothing get a grey body instead of the light one.
    g.setColour (strip.has_value() ? keyWhite : juce::Colour (0xFFAAB4C4));
    g.fillRect (area);

    if (strip.has_value())
    {
        g.setColour (*strip);
        g.fillRect (juce::Rectangle<float> (x + 2.0f, area.getBottom() - 6.0f, juce::jmax (0.0f, w - 4.0f), 5.0f));
    }

    if (isOver)
    {
        g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x59));
        g.fillRect (area);
    }

    // The pressed fill comes after the strip and the hover tint, so it lies over both.
    if (isDown)
    {
        g.setColour (juce::Colour (orangeArgb));
        g.fillRect (area);
    }

    const auto text = getWhiteNoteText (midiNoteNumber);

    if (text.isNotEmpty())
    {
        g.setColour (textColour);
        g.setFont (uiFont (11.0f, juce::Font::bold));
        // The text area stops 9 px above the bottom, which keeps the label clear of the 6 px
        // strip.
        g.drawText (text, juce::Rectangle<float> (x + 2.0f, y, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 9.0f)),
                    juce::Justification::centredBottom, false);
    }

    g.setColour (lineColour);
    g.fillRect (juce::Rectangle<float> (x, y, 1.0f, h));

    // Each key draws only its left edge line; the last key in range also closes the right edge.
    if (midiNoteNumber == getRangeEnd())
        g.fillRect (juce::Rectangle<float> (x + w - 1.0f, y, 1.0f, h));
}

void DrumKeyboard::drawBlackNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                                  bool isDown, bool isOver, juce::Colour noteFillColour)
{
    const auto strip = keyStripColour (midiNoteNumber, processor.getSelectedPad());
    const auto x = area.getX();
    const auto w = area.getWidth();
    const auto h = area.getHeight();

    // A pressed black key is filled orange and skips the hover tint and the strip.
    if (isDown)
        g.setColour (juce::Colour (orangeArgb));
    else
        g.setColour (strip.has_value() ? noteFillColour : juce::Colour (0xFF3B4658));

    g.fillRect (area);

    if (! isDown)
    {
        if (isOver)
        {
            g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x73));
            g.fillRect (area);
        }

        if (strip.has_value())
        {
            g.setColour (*strip);
            g.fillRect (juce::Rectangle<float> (x + 2.5f, area.getBottom() - 5.0f, juce::jmax (0.0f, w - 5.0f), 4.0f));
        }
    }

    g.setColour (Palette::white.withAlpha ((juce::uint8) 0x1F));
    // A faint highlight runs down 85 % of every black key at 18 % of its width, pressed or not.
    g.fillRect (juce::Rectangle<float> (x + 0.18f * w, area.getY(), 1.0f, juce::jmax (0.0f, 0.85f * h)));
}

juce::String DrumKeyboard::getWhiteNoteText (int midiNoteNumber)
{
    // Only C keys are labelled. With middle C set to octave 3, note 60 reads "C3" and note 36
    // reads "C1".
    if (midiNoteNumber % 12 != 0)
        return {};

    return juce::MidiMessage::getMidiNoteName (midiNoteNumber, true, true, 3);
}
