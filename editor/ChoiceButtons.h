#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The icon of waveform `wave` (0 sine, 1 triangle, 2 sawtooth, 3 square, else a flat
    line): two cycles through 49 points inside area. */
juce::Path wavePath (int wave, juce::Rectangle<float> area);

/** A button that shows a waveform icon instead of text. */
class WaveButton : public juce::TextButton
{
public:
    explicit WaveButton (int wave);
    ~WaveButton() override;

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

    /** Where the icon goes inside a button w x h: 26 % of the width off each side,
        30 % of the height off top and bottom. */
    static juce::Rectangle<float> iconArea (int w, int h);

    const int wave;
};

/** A row of joined buttons showing one choice parameter; the lit button follows the
    parameter, and a click sets it as one complete change gesture. */
class ChoiceButtons : public juce::Component
{
public:
    /** One button per label; tooltips beyond the list's end fall back to the label. With
        waveIcons the buttons draw waveforms 0, 1, 2, ... instead of their labels. */
    ChoiceButtons (const juce::StringArray& labels, const juce::StringArray& tooltips,
                   bool waveIcons);
    ~ChoiceButtons() override;

    /** Follows `parameter` from now on and shows its value at once. */
    void bind (juce::RangedAudioParameter& parameter);

    void resized() override;

    void choiceClicked (int index);
    void updateToggleStates (float value);

    int getNumButtons() const noexcept { return buttons.size(); }
    juce::Button* getButton (int index) const noexcept { return buttons[index]; }

private:
    juce::OwnedArray<juce::Button> buttons;
    // Declared after the buttons so it is destroyed first: no callback reaches dying buttons.
    std::unique_ptr<juce::ParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChoiceButtons)
};
