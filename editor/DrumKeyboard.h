#pragma once

#include "../processor/RumbeloProcessor.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <optional>

/** The colour of the strip under key `note` with pad `selectedPad` selected: the pad's
    colour for pad notes (paler for aliases), the selected pad's for the chromatic range,
    gold for its root 72; nothing for notes that play nothing. */
std::optional<juce::Colour> keyStripColour (int note, int selectedPad);

/** The keyboard strip, C1 to C6: JUCE's keyboard, with keys coloured by what they play. */
class DrumKeyboard : public juce::MidiKeyboardComponent
{
public:
    DrumKeyboard (juce::MidiKeyboardState& stateToShow, RumbeloProcessor& processor);
    ~DrumKeyboard() override;

    void drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                        bool isDown, bool isOver, juce::Colour lineColour,
                        juce::Colour textColour) override;
    void drawBlackNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                        bool isDown, bool isOver, juce::Colour noteFillColour) override;
    juce::String getWhiteNoteText (int midiNoteNumber) override;

private:
    RumbeloProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrumKeyboard)
};
