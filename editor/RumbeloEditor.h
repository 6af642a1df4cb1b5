#pragma once

#include "../processor/RumbeloProcessor.h"
#include "ChoiceButtons.h"
#include "DrumKeyboard.h"
#include "LookAndFeel.h"
#include "PadButton.h"
#include "SoundDisplay.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <memory>
#include <vector>

/** The instrument's window: a fixed 1100 × 800 design scaled to the window's width, with
    the pads, the sound display, the six panels of the selected pad's parameters, the kit
    and global controls and the keyboard strip. It follows the processor by polling on a
    33 ms timer; the processor never calls it. */
class RumbeloEditor : public juce::AudioProcessorEditor,
                      public juce::Timer
{
public:
    explicit RumbeloEditor (RumbeloProcessor& processorToEdit);
    ~RumbeloEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    /** The one visible child: every control's parent, laid out in design units and scaled
        as a whole. Paints the background, badge, titles and panel frames. */
    class Content : public juce::Component
    {
    public:
        /** A parameter panel as the last layout left it; written only by layoutPanel. */
        struct Panel
        {
            juce::Rectangle<int> bounds;
            juce::String title;
            juce::Colour accent;
        };

        Content();
        ~Content() override;

        void paint (juce::Graphics& g) override;

        std::unique_ptr<juce::Drawable> badge;
        std::vector<Panel> panels;
    };

    /** One rotary knob for a continuous parameter of the selected pad. The attachment is
        declared last, so it always dies before the slider it binds. */
    struct Knob
    {
        drum::PadParam param{};
        juce::Slider slider;
        juce::Label label;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    };

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

    void styleSectionLabel (juce::Label& label, const juce::String& text);
    void addKnob (drum::PadParam param, const juce::String& labelText, const juce::String& tooltip);
    void addGlobalControls();
    void addPadControls();
    void setUpKeyboard();
    void layoutPanel (int panelIndex,
                      const juce::Rectangle<int>& bounds,
                      juce::Component* choiceRow,
                      std::initializer_list<drum::PadParam> knobParams);

    void showPad (int pad);
    void bindRow (ChoiceButtons& row, int pad, drum::PadParam param);
    void kitBoxChanged();
    void randomButtonClicked();
    void resetButtonClicked();

    RumbeloProcessor& processorRef;
    VelmoLookAndFeel lnf;
    juce::TooltipWindow tooltips;
    Content content;
    juce::HyperlinkButton homeLink;
    juce::Label kitLabel, roomLabel, gainLabel, hintLabel, groupLabel;
    juce::ComboBox kitBox;
    juce::Slider roomSlider, gainSlider;
    std::unique_ptr<SliderAttachment> roomAttachment, gainAttachment;
    juce::OwnedArray<PadButton> pads;
    SoundDisplay display;
    ChoiceButtons wave1Buttons, wave2Buttons, noiseTypeButtons, filterTypeButtons, groupButtons;
    juce::TextButton randomButton, resetButton;
    std::vector<std::unique_ptr<Knob>> knobs;
    DrumKeyboard keyboard;
    int selectedPad = -1;
    int lastTriggerCounts[drum::numPads]{};

    // Lets tests reach the controls and the panel records.
    friend struct RumbeloEditorInspector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RumbeloEditor)
};
