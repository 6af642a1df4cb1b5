/*
 * Gives each test a real processor, prepared at 48 kHz with 256-sample blocks, and an editor built
 * on it, plus an inspector that returns references to the editor's private controls. The helpers
 * change the processor's parameter tree the way a host would, and reportHit writes the per-pad
 * atomics the editor reads. tick runs the editor's timer callback directly, so a test sees those
 * changes reach the controls without waiting for a real timer. TearDown destroys the editor before
 * the processor, so the editor never outlives the processor it was built from.
 */
#pragma once

#include "editor/RumbeloEditor.h"
#include "processor/ParameterLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>

/** Reaches the editor's private controls for the tests. */
struct RumbeloEditorInspector
{
    /* Holds a reference only, so the inspector is valid only while this editor exists; openEditor
       creates a new inspector for each new editor. */
    RumbeloEditor& editor;

    RumbeloEditor::Content& content() { return editor.content; }
    juce::TooltipWindow& tooltips() { return editor.tooltips; }
    juce::HyperlinkButton& homeLink() { return editor.homeLink; }
    juce::Label& kitLabel() { return editor.kitLabel; }
    juce::Label& roomLabel() { return editor.roomLabel; }
    juce::Label& gainLabel() { return editor.gainLabel; }
    juce::Label& hintLabel() { return editor.hintLabel; }
    juce::Label& groupLabel() { return editor.groupLabel; }
    juce::ComboBox& kitBox() { return editor.kitBox; }
    juce::Slider& roomSlider() { return editor.roomSlider; }
    juce::Slider& gainSlider() { return editor.gainSlider; }
    /* There is no bounds check, so i must lie in 0 to numPads() - 1. */
    PadButton& pad (int i) { return *editor.pads[i]; }
    int numPads() { return editor.pads.size(); }
    SoundDisplay& display() { return editor.display; }
    ChoiceButtons& wave1Buttons() { return editor.wave1Buttons; }
    ChoiceButtons& wave2Buttons() { return editor.wave2Buttons; }
    ChoiceButtons& noiseTypeButtons() { return editor.noiseTypeButtons; }
    ChoiceButtons& filterTypeButtons() { return editor.filterTypeButtons; }
    ChoiceButtons& groupButtons() { return editor.groupButtons; }
    juce::TextButton& randomButton() { return editor.randomButton; }
    juce::TextButton& resetButton() { return editor.resetButton; }
    std::vector<std::unique_ptr<RumbeloEditor::Knob>>& knobs() { return editor.knobs; }
    DrumKeyboard& keyboard() { return editor.keyboard; }
    int selectedPad() { return editor.selectedPad; }
    void kitBoxChanged() { editor.kitBoxChanged(); }

    /* Searches the knobs in order for the one bound to param. When none matches it throws, so the
       test fails with a message instead of using a missing knob. */
    RumbeloEditor::Knob& knob (drum::PadParam param)
    {
        for (auto& k : editor.knobs)
            if (k->param == param)
                return *k;

        throw std::runtime_error ("no knob for this parameter");
    }
};

/** A real processor with an editor open on it, as the standalone window has it. */
class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<RumbeloProcessor>();
        /* The processor is prepared before the editor opens, in the same order a host uses. */
        processor->prepareToPlay (48000.0, 256);
        openEditor();
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
    }

    void openEditor()
    {
        editor = std::make_unique<RumbeloEditor> (*processor);
        inspector = std::make_unique<RumbeloEditorInspector> (RumbeloEditorInspector{*editor});
    }

    RumbeloEditorInspector& ui() { return *inspector; }
    /* Calling the callback directly makes each UI update synchronous and repeatable within a test. */
    void tick() { editor->timerCallback(); }

    juce::RangedAudioParameter& padParam (int pad, drum::PadParam param)
    {
        return *processor->apvts.getParameter (drum::padParameterId (pad, param));
    }

    /** Sets a pad parameter the way a host would, in the parameter's own unit. */
    void setPadValue (int pad, drum::PadParam param, float value)
    {
        auto& p = padParam (pad, param);
        /* Converts from the parameter's own unit to the normalised 0 to 1 value the host call
           expects; for example, 25 on a 0 to 100 range becomes 0.25. */
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    float padValue (int pad, drum::PadParam param)
    {
        /* Reads the raw atomic, so the result is in the parameter's own unit, not normalised. */
        return processor->apvts.getRawParameterValue (drum::padParameterId (pad, param))->load();
    }

    /** Selects a pad from outside, as host automation or a pad click does. */
    void selectPad (int pad)
    {
        /* Dividing by 11 spreads pads 0 to 11 over 0 to 1; for example, pad 5 becomes 5 / 11 ≈
           0.4545. */
        processor->apvts.getParameter ("pad")->setValueNotifyingHost ((float) pad / 11.0f);
    }

    /** Counts hits the way the audio thread reports them: velocity first, then the count. */
    void reportHit (int pad, float velocity)
    {
        /* The velocity is stored before the count rises, so a reader that sees the new count also
           finds that hit's velocity. */
        processor->padLastVelocities[(size_t) pad].store (velocity);
        processor->padTriggerCounts[(size_t) pad].fetch_add (1);
    }

    std::unique_ptr<RumbeloProcessor> processor;
    std::unique_ptr<RumbeloEditor> editor;
    std::unique_ptr<RumbeloEditorInspector> inspector;
};
