// How the editor follows the processor (by polling: the processor never calls it) and what
// the kit selector, "Zufall" and "Zurücksetzen" do.
#include "RumbeloEditor.h"

#include "../processor/FactoryKits.h"
#include "../processor/ParameterLayout.h"

namespace
{
constexpr int drumChannel = 10;
constexpr float randomNoteVelocity = 0.9f;
} // namespace

void RumbeloEditor::timerCallback()
{
    const int pad = processorRef.getSelectedPad();

    if (pad != selectedPad)
        showPad (pad);

    for (int i = 0; i < drum::numPads; ++i)
    {
        // The count first, the velocity after it: the audio thread stores them the other
        // way round, so a new count never comes with an older hit's velocity.
        const int count = processorRef.padTriggerCounts[(size_t) i].load();

        if (count != lastTriggerCounts[i])
        {
            // However many note-ons came in since the last tick, they show as one hit.
            lastTriggerCounts[i] = count;
            pads[i]->showHit (processorRef.padLastVelocities[(size_t) i].load());

            if (i == pad)
                display.showHit();
        }
        else
        {
            pads[i]->decayFlash();
        }
    }

    display.decayFlash();
    display.refresh();

    const int kit = processorRef.getCurrentKit();

    if (kitBox.getSelectedId() != kit + 1)
        kitBox.setSelectedId (kit + 1, juce::dontSendNotification);
}

void RumbeloEditor::showPad (int pad)
{
    selectedPad = pad;

    for (int i = 0; i < pads.size(); ++i)
        pads[i]->setSelected (i == pad);

    for (auto& knob : knobs)
    {
        // Unbind first, so the new attachment moves a slider that follows no other parameter.
        knob->attachment.reset();
        knob->attachment = std::make_unique<SliderAttachment> (processorRef.apvts,
                                                               drum::padParameterId (pad, knob->param),
                                                               knob->slider);
    }

    bindRow (wave1Buttons, pad, drum::PadParam::wave1);
    bindRow (wave2Buttons, pad, drum::PadParam::wave2);
    bindRow (noiseTypeButtons, pad, drum::PadParam::noiseType);
    bindRow (filterTypeButtons, pad, drum::PadParam::filterType);
    bindRow (groupButtons, pad, drum::PadParam::group);

    // The strip colours its chromatic range after the selected pad.
    keyboard.repaint();
    display.refresh();
}

void RumbeloEditor::bindRow (ChoiceButtons& row, int pad, drum::PadParam param)
{
    if (auto* parameter = processorRef.getPadParameter (pad, param))
        row.bind (*parameter);
}

void RumbeloEditor::kitBoxChanged()
{
    const int kit = kitBox.getSelectedId() - 1;

    // Choosing the kit that is already loaded keeps the pads' edited sounds.
    if (kit < 0 || kit == processorRef.getCurrentKit())
        return;

    processorRef.loadKit (kit);
}

void RumbeloEditor::randomButtonClicked()
{
    processorRef.randomisePad (processorRef.getSelectedPad());

    const int note = drum::padTable[processorRef.getSelectedPad()].gmNote;
    processorRef.keyboardState.noteOn (drumChannel, note, randomNoteVelocity);
    processorRef.keyboardState.noteOff (drumChannel, note, 0.0f);
}

void RumbeloEditor::resetButtonClicked()
{
    const int pad = processorRef.getSelectedPad();
    processorRef.applyPadSound (pad, drum::makeKitPreset (processorRef.getCurrentKit(), pad));
}
