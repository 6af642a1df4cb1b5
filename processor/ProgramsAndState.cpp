#include "RumbeloProcessor.h"

#include "FactoryKits.h"

#include <cmath>
#include <vector>

namespace
{
// The names under which the parameter tree keeps each parameter's child and value.
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };
const juce::Identifier parameterType { "PARAM" };

// The current kit is not a parameter; the saved state carries it on its root.
const juce::Identifier kitProperty { "kit" };

/** The kit a restored state names. It may hold the kit as text, or anything at all: var's
    own integer conversion reads the text, a missing property counts as 0, and the clamp
    covers the rest. */
int kitOf (const juce::ValueTree& state)
{
    return juce::jlimit (0, drum::numKits - 1, static_cast<int> (state.getProperty (kitProperty, 0)));
}

bool holdsFiniteNumber (const juce::ValueTree& child)
{
    const auto* value = child.getPropertyPointer (valueProperty);
    return value != nullptr && std::isfinite (static_cast<double> (*value));
}

/** Gives every parameter of `apvts` a finite value in the restored tree `state`.

    A restore makes the instrument what the state says, whatever it held before. A parameter
    for which the state holds no finite number (no child, no value, or "nan", "inf", "-inf")
    takes its default: what JUCE itself gives a missing child or value, and what a fresh
    instance holds. Left to JUCE, "nan" would pass the range unclamped into the parameter and
    on into the sound, an infinity would become a range end, and both texts would stay in the
    tree for every later save; a parameter already at its default would keep a child without
    a value, which later saves would hand on. */
void giveEveryParameterAFiniteValue (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& apvts,
                                     const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    const auto defaultOf = [] (const juce::RangedAudioParameter& parameter)
    { return parameter.convertFrom0to1 (parameter.getDefaultValue()); };

    // JUCE connects every child that names a parameter, whatever its type, the last one winning.
    std::vector<bool> named ((size_t) parameters.size(), false);

    for (auto child : state)
    {
        if (auto* parameter = apvts.getParameter (child.getProperty (idProperty).toString()))
        {
            named[(size_t) parameter->getParameterIndex()] = true;

            if (! holdsFiniteNumber (child))
                child.setProperty (valueProperty, defaultOf (*parameter), nullptr);
        }
    }

    for (auto* p : parameters)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);

        if (parameter != nullptr && ! named[(size_t) p->getParameterIndex()])
        {
            state.appendChild (juce::ValueTree (parameterType, { { idProperty, parameter->paramID },
                                                                 { valueProperty, defaultOf (*parameter) } }),
                               nullptr);
        }
    }
}
} // namespace

int RumbeloProcessor::getNumPrograms()
{
    return drum::numKits;
}

int RumbeloProcessor::getCurrentProgram()
{
    return getCurrentKit();
}

void RumbeloProcessor::setCurrentProgram (int index)
{
    loadKit (index);
}

const juce::String RumbeloProcessor::getProgramName (int index)
{
    if (! juce::isPositiveAndBelow (index, drum::numKits))
        return {};

    return juce::String::fromUTF8 (drum::kitNames[index]);
}

void RumbeloProcessor::changeProgramName (int, const juce::String&)
{
    // The programs are the factory kits; their names are fixed.
}

void RumbeloProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The kit before the parameters: loadKit stores it after its last pad, so a save taken
    // during a program change never names the new kit while pads still hold the old sounds.
    const auto kit = getCurrentKit();

    // A deep copy, taken under the tree's lock; from here on it belongs to this thread alone.
    auto state = apvts.copyState();
    state.setProperty (kitProperty, kit, nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void RumbeloProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Anything but a parameter tree of ours (an empty, short or corrupt block, another
    // instrument's state) is ignored as a whole: no partial restore.
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (stateType))
        return;

    // The restored tree stays this thread's own until replaceState hands it to JUCE, which
    // then writes it on its message thread: everything read from it is read before.
    auto restored = juce::ValueTree::fromXml (*xml);
    giveEveryParameterAFiniteValue (restored, apvts, getParameters());
    const auto kit = kitOf (restored);

    apvts.replaceState (restored);

    // As with a program change, the kit follows once the parameters hold their new values.
    currentKit.store (kit);
}
