#include "EditorFixture.h"

using P = drum::PadParam;

namespace
{
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

juce::Label& valueBox (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child))
            return *box;

    throw std::runtime_error ("the slider has no value box");
}

// Opens the knob's box, types over its text, and leaves the box, which hands the text to
// the slider as Return does.
void typeInto (juce::Slider& slider, const juce::String& text)
{
    auto& box = valueBox (slider);
    box.showEditor();
    auto* editor = box.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->selectAll();
    editor->insertTextAtCaret (text);
    box.hideEditor (false);
}
} // namespace

// Typed one after another into the first pad's knobs: each box then shows `shown`, and the
// parameter itself shows the same.
TEST_F (EditorTest, KnobBoxesReadTypedValuesAsMeant)
{
    struct Step
    {
        P param;
        const char* typed;
        const char* shown;
    };

    const Step steps[] = {
        {P::attack, "250 ms", "250 ms"},
        {P::attack, "300", "300 ms"},
        {P::attack, "abc", "300 ms"},
        {P::attack, "", "300 ms"},
        {P::attack, "1 s", "500 ms"},
        {P::decay, "1,2 s", "1.20 s"},
        {P::decay, "2", "2.00 s"},
        {P::cutoff, "1.5 kHz", "1.50 kHz"},
        {P::cutoff, "abc", "1.50 kHz"},
        {P::cutoff, "1,5 kHz", "1.50 kHz"},
        {P::cutoff, "800 Hz", "800 Hz"},
        {P::cutoff, "20000000", "20.00 kHz"},
        {P::pitch, "1000 Hz", "1000 Hz"},
        {P::detune, "−12.0 HT", "−12.0 HT"},
        {P::detune, " - 3,5 ht ", "−3.50 HT"},
        {P::oscLevel, "12 %", "12 %"},
        {P::oscLevel, "150 %", "100 %"},
        {P::mix, "70 : 30", "70 : 30"},
        {P::noiseColour, "Dunkel 40 %", "Dunkel 40 %"},
        {P::noiseColour, "10", "Dunkel 10 %"},
        {P::filterEnv, "−0.0 Okt", "−0.0 Okt"},
        {P::level, "−5", "-5.0 dB"},
        {P::pan, "L 2", "L 2"},
        {P::pan, "20", "L 20"},
        {P::pan, "Mitte", "Mitte"},
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (utf8 (step.typed));
        auto& slider = ui().knob (step.param).slider;
        typeInto (slider, utf8 (step.typed));
        EXPECT_EQ (valueBox (slider).getText(), utf8 (step.shown));
        EXPECT_EQ (padParam (0, step.param).getCurrentValueAsText(), utf8 (step.shown));
    }
}

// Text without a number leaves the knob where it was, not at its minimum.
TEST_F (EditorTest, KnobBoxIgnoresTextWithoutANumber)
{
    setPadValue (0, P::cutoff, 5000.0f);
    const float before = padValue (0, P::cutoff);

    for (const char* typed : {"abc", "", "kHz", "−", "L 20"})
    {
        typeInto (ui().knob (P::cutoff).slider, utf8 (typed));
        EXPECT_EQ (padValue (0, P::cutoff), before) << typed;
        EXPECT_EQ (valueBox (ui().knob (P::cutoff).slider).getText(), "5.00 kHz") << typed;
    }
}

// A knob types into the pad it shows.
TEST_F (EditorTest, KnobBoxTypesIntoTheShownPad)
{
    selectPad (5);
    tick();
    const auto firstPadText = padParam (0, P::cutoff).getCurrentValueAsText();

    typeInto (ui().knob (P::cutoff).slider, "2 kHz");

    EXPECT_EQ (padParam (5, P::cutoff).getCurrentValueAsText(), "2.00 kHz");
    EXPECT_EQ (padParam (0, P::cutoff).getCurrentValueAsText(), firstPadText);
}

// Whatever a knob's box shows, typed back in, it shows again: across the range of every knob.
TEST_F (EditorTest, EveryKnobBoxTextReadsBackToItself)
{
    for (auto& knob : ui().knobs())
    {
        auto& parameter = padParam (0, knob->param);

        for (int i = 0; i <= 200; ++i)
        {
            parameter.setValueNotifyingHost ((float) i / 200.0f);
            const auto shown = valueBox (knob->slider).getText();
            typeInto (knob->slider, shown);
            EXPECT_EQ (valueBox (knob->slider).getText(), shown) << parameter.getParameterID() << " at " << i;
        }
    }
}
