#include "RumbeloProcessor.h"

#include "FactoryKits.h"
#include "PadFields.h"

namespace
{
// The current kit is not a parameter: it rides on the state tree, so it is saved with it.
const juce::Identifier kitProperty { "kit" };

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
    if (auto* parameter = apvts.getParameter ("pad"))
        parameter->setValueNotifyingHost (toLegalNormalised (*parameter, (float) juce::jlimit (0, drum::numPads - 1, pad)));
}

int RumbeloProcessor::getCurrentKit() const
{
    // A restored state holds the kit as text, or anything at all; var's own integer
    // conversion reads the text, and the clamp covers the rest.
    const auto kit = static_cast<int> (apvts.state.getProperty (kitProperty, 0));
    return juce::jlimit (0, drum::numKits - 1, kit);
}

void RumbeloProcessor::loadKit (int kit)
{
    const auto k = juce::jlimit (0, drum::numKits - 1, kit);

    for (int pad = 0; pad < drum::numPads; ++pad)
        applyPadSound (pad, drum::makeKitPreset (k, pad));

    // Written last, so the kit changes only once all twelve pads hold its sounds.
    apvts.state.setProperty (kitProperty, k, nullptr);
}

void RumbeloProcessor::resetPadToKit (int pad)
{
    applyPadSound (pad, drum::makeKitPreset (getCurrentKit(), pad));
}
