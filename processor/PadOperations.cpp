#include "RumbeloProcessor.h"

#include "FactoryKits.h"
#include "PadFields.h"

namespace
{
/** `value` as the parameter will hold it (nearest step, clamped), in the 0..1 form hosts see. */
float toLegalNormalised (const juce::RangedAudioParameter& parameter, float value)
{
    const auto& range = parameter.getNormalisableRange();
    return range.convertTo0to1 (range.snapToLegalValue (value));
}
} // namespace

void RumbeloProcessor::applyPadSound (int pad, const drum::PadSound& sound)
{
    // No parameters exist for another pad; every caller passes 0..11.
    if (! juce::isPositiveAndBelow (pad, drum::numPads))
        return;

    // One complete gesture per parameter, every field, also those that keep their value:
    // the host records each as its own automation step.
    for (int i = 0; i < drum::numPadParams; ++i)
    {
        const auto param = static_cast<drum::PadParam> (i);

        if (auto* parameter = getPadParameter (pad, param))
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (toLegalNormalised (*parameter, drum::padFieldValue (sound, param)));
            parameter->endChangeGesture();
        }
    }
}

void RumbeloProcessor::setSelectedPad (int pad)
{
    // A selection, not an edit: the host gets the new value but no gesture.
    auto& parameter = *selectedPadParameter;
    parameter.setValueNotifyingHost (toLegalNormalised (parameter, (float) juce::jlimit (0, drum::numPads - 1, pad)));
}

int RumbeloProcessor::getCurrentKit() const
{
    return currentKit.load();
}

void RumbeloProcessor::loadKit (int kit)
{
    const auto k = juce::jlimit (0, drum::numKits - 1, kit);

    for (int pad = 0; pad < drum::numPads; ++pad)
        applyPadSound (pad, drum::makeKitPreset (k, pad));

    // Stored last, so the kit changes only once all twelve pads hold its sounds.
    currentKit.store (k);
}

void RumbeloProcessor::resetPadToKit (int pad)
{
    applyPadSound (pad, drum::makeKitPreset (getCurrentKit(), pad));
}
