#pragma once

#include "../processor/RumbeloProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The name of a MIDI note with sharps and octave, middle C (60) being C3; empty outside 0..127. */
juce::String noteName (int note);

/** One pad tile: a click selects the pad and plays it, louder nearer the top edge; it
    shows the selection and glows for a moment after each hit. */
class PadButton : public juce::Component,
                  public juce::SettableTooltipClient
{
public:
    /** index: the pad, 0..11. */
    PadButton (RumbeloProcessor& processor, int index);
    ~PadButton() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    /** Repaints only when the state changes. */
    void setSelected (bool shouldBeSelected);

    /** Lights the glow for a hit of velocity 0..1. */
    void showHit (float velocity);

    /** One 33 ms step of the glow's fade; false (and no repaint) when it is already dark. */
    bool decayFlash();

    bool isSelected() const noexcept { return selected; }
    float getFlash() const noexcept { return flash; }

    /** Velocity 0.35..1 of a press y pixels below the top of a button `height` pixels high. */
    static float velocityForPress (int y, int height);

private:
    RumbeloProcessor& processor;
    const int index;
    bool selected = false;
    float flash = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadButton)
};
