/*
 * Builds the parameters the host sees: three global ones and, for each pad, a group of 28 whose
 * IDs come from padParameterId, whose names, ranges and value texts come from specFor, and whose
 * defaults are kit 0's sounds. specFor turns a PadParam into a Spec row, either a list of choices
 * or a float range with its value text and text reader, and createLayout turns each row into an
 * AudioParameterChoice or a TypedParameter. The processor looks the same IDs up again, and a
 * restored state keys each value by ID, so a renamed word leaves that parameter at its default on
 * restore.
 */
#include "ParameterLayout.h"

#include "FactoryKits.h"
#include "PadFields.h"
#include "ParameterSpecs.h"
#include "RumbeloProcessor.h"
#include "TypedParameter.h"
#include "ValueTexts.h"

#include <cmath>

namespace drum
{
// Entry i belongs to PadParam i, in the same order as specFor's cases; a word is the lasting part
// of a saved parameter's ID.
const char* const padParamIds[numPadParams] = {
    "wave1", "pitch", "pitchEnv", "pitchDecay", "oscLevel", "wave2", "detune",
    "mix", "fm", "ring", "noiseType", "noise", "noiseColour", "noiseDecay",
    "click", "filterType", "cutoff", "resonance", "filterEnv", "filterDecay", "attack",
    "decay", "drive", "group", "level", "pan", "velocity", "room"};

juce::String padParameterId (int pad, PadParam param)
{
    // Pads count from 1 in IDs: pad 0 with pitch gives "p1_pitch", pad 11 gives "p12_pitch".
    // Neither argument is checked, so both must be in range.
    return "p" + juce::String (pad + 1) + "_" + padParamIds[(int) param];
}
} // namespace drum

// Requires start < centre < end; otherwise the ratio leaves (0, 1) and the logarithm gives no
// usable skew.
juce::NormalisableRange<float> rangeWithCentre (float start, float end, float centre, float interval)
{
    // JUCE maps knob position p to start + (end - start) * p^(1/skew), so this skew sends p = 0.5
    // to centre. For pitch (20, 5000, centre 200): r = 180 / 4980 ≈ 0.0361, and skew ≈ -0.693 /
    // -3.320 ≈ 0.209.
    const float skew = std::log (0.5f) / std::log ((centre - start) / (end - start));
    // Not symmetric, so the skew bends the whole travel from start upward rather than mirroring
    // about the middle.
    return {start, end, interval, skew, false};
}

namespace
{
// Skew 1: equal knob travel for equal value steps.
juce::NormalisableRange<float> linear (float start, float end, float interval)
{
    return {start, end, interval, 1.0f, false};
}

using ToText = juce::String (*) (float, int);
using FromText = std::optional<float> (*) (const juce::String&, float);

// A choice row leaves range and both text functions empty; createLayout tells the two kinds apart
// only by whether choices is empty.
Spec choice (const char* name, juce::StringArray choices)
{
    return {juce::String::fromUTF8 (name), {}, {}, {}, std::move (choices)};
}

Spec number (const char* name, juce::NormalisableRange<float> range, ToText toText, FromText fromText)
{
    return {juce::String::fromUTF8 (name), range, toText, fromText, {}};
}

// Every 0..1 amount gets 1000 steps; only its texts differ (percent, mix or colour).
Spec unit (const char* name, ToText toText, FromText fromText)
{
    return number (name, linear (0.0f, 1.0f, 0.001f), toText, fromText);
}

// Both oscillators share this list, so an index names the same wave in wave1 and wave2; four
// entries, read back with last index 3.
juce::StringArray waves()
{
    return {"Sinus", "Dreieck", juce::String::fromUTF8 ("Sägezahn"), "Rechteck"};
}
} // namespace

Spec specFor (drum::PadParam param)
{
    using P = drum::PadParam;

    // One case per PadParam and no default. Each choice list's length must match the last index
    // readPadSound clamps to.
    switch (param)
    {
        case P::wave1:
            return choice ("Osz 1 Welle", waves());
        case P::pitch:
            return number ("Tonhöhe", rangeWithCentre (20.0f, 5000.0f, 200.0f, 0.01f), formatHz, readHz);
        case P::pitchEnv:
            return number ("Tonhöhe Hülle", linear (0.0f, 48.0f, 0.01f), formatSemitones, readSemitones);
        case P::pitchDecay:
            return number ("Tonhöhe Abfall", rangeWithCentre (0.002f, 1.0f, 0.05f, 0.0001f), formatTime, readTime);
        case P::oscLevel:
            return unit ("Osz Pegel", formatPercent, readPercent);
        case P::wave2:
            return choice ("Osz 2 Welle", waves());
        case P::detune:
            return number ("Osz 2 Verstimmung", linear (-24.0f, 24.0f, 0.01f), formatSemitones, readSemitones);
        case P::mix:
            return unit ("Osz Mix", formatMix, readMix);
        case P::fm:
            return unit ("FM", formatPercent, readPercent);
        case P::ring:
            return unit ("Ringmodulation", formatPercent, readPercent);
        case P::noiseType:
            return choice ("Geräusch Art", {juce::String::fromUTF8 ("Weiß"), "Metall", "Knistern", "Klatschen"});
        case P::noise:
            return unit ("Geräusch Pegel", formatPercent, readPercent);
        case P::noiseColour:
            return unit ("Geräusch Farbe", formatColour, readColour);
        case P::noiseDecay:
            return number ("Geräusch Abfall", rangeWithCentre (0.005f, 3.0f, 0.2f, 0.0001f), formatTime, readTime);
        case P::click:
            return unit ("Klick", formatPercent, readPercent);
        case P::filterType:
            // Three entries: readPadSound clamps the index to 2, and makeRandomSound treats 2 as
            // the high-pass.
            return choice ("Filtertyp", {"Tiefpass", "Bandpass", "Hochpass"});
        case P::cutoff:
            return number ("Cutoff", rangeWithCentre (20.0f, 20000.0f, 1000.0f, 1.0f), formatHz, readHz);
        case P::resonance:
            return unit ("Resonanz", formatPercent, readPercent);
        case P::filterEnv:
            return number ("Filter Hülle", linear (-1.0f, 1.0f, 0.001f), formatOctaves, readOctaves);
        case P::filterDecay:
            return number ("Filter Abfall", rangeWithCentre (0.002f, 2.0f, 0.1f, 0.0001f), formatTime, readTime);
        case P::attack:
            // Starts at 0, so r = 0.02 / 0.5 = 0.04 and skew ≈ 0.215.
            return number ("Anstieg", rangeWithCentre (0.0f, 0.5f, 0.02f, 0.0001f), formatTime, readTime);
        case P::decay:
            return number ("Abfall", rangeWithCentre (0.01f, 5.0f, 0.4f, 0.0001f), formatTime, readTime);
        case P::drive:
            return unit ("Verzerrung", formatPercent, readPercent);
        case P::group:
            return choice ("Sperrgruppe", {"Aus", "A", "B", "C"});
        case P::level:
            // In decibels, from -36 up to +6.
            return number ("Pegel", linear (-36.0f, 6.0f, 0.1f), formatLevel, readDecibels);
        case P::pan:
            return number ("Panorama", linear (-1.0f, 1.0f, 0.001f), formatPan, readPan);
        case P::velocity:
            return unit ("Anschlag", formatPercent, readPercent);
        case P::room:
            return unit ("Raum", formatPercent, readPercent);
    }

    // Reached only for a value outside the enumeration.
    return {};
}

juce::AudioProcessorValueTreeState::ParameterLayout RumbeloProcessor::createLayout()
{
    juce::StringArray padNames;

    // padNames[pad] below needs padTable to hold a name for each of the numPads pads.
    for (const auto& info : drum::padTable)
        padNames.add (juce::String::fromUTF8 (info.name));

    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // The selected pad, pad 0 by default, kept out of host automation; setSelectedPad writes it
    // without a gesture.
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID{"pad", 1}, "Pad", padNames, 0,
                                                              juce::AudioParameterChoiceAttributes().withAutomatable (false)));
    // Built in place rather than through specFor. A room size of 0.45 becomes a reverb room of
    // 0.5925 in syncEngine.
    const Spec roomSize{juce::String::fromUTF8 ("Raumgröße"), linear (0.0f, 1.0f, 0.001f), formatPercent, readPercent, {}};
    const Spec gain{juce::String::fromUTF8 ("Lautstärke"), linear (-24.0f, 6.0f, 0.1f), formatGain, readDecibels, {}};
    layout.add (std::make_unique<TypedParameter> (juce::ParameterID{"roomSize", 1}, roomSize.name, 0.45f, roomSize));
    layout.add (std::make_unique<TypedParameter> (juce::ParameterID{"gain", 1}, gain.name, 0.0f, gain));

    // Twelve groups of 28 plus the three above give the 339 parameters.
    for (int pad = 0; pad < drum::numPads; ++pad)
    {
        // Kit 0 supplies every default, matching currentKit's start at 0, so a fresh instance
        // sounds like the kit it reports.
        const auto kitSound = drum::makeKitPreset (0, pad);
        const auto prefix = juce::String (pad + 1) + " " + padNames[pad];
        // Group IDs "pad1".."pad12" are separate from the parameter IDs; the last argument is the
        // separator JUCE puts between group names.
        auto group = std::make_unique<juce::AudioProcessorParameterGroup> ("pad" + juce::String (pad + 1), prefix, " | ");

        for (int j = 0; j < drum::numPadParams; ++j)
        {
            const auto param = (drum::PadParam) j;
            const auto spec = specFor (param);
            const juce::ParameterID id{drum::padParameterId (pad, param), 1};
            const auto name = prefix + ": " + spec.name;
            // A choice field comes back as its index in a float, so (int) value below is the
            // default choice.
            const float value = drum::padFieldValue (kitSound, param);

            if (! spec.choices.isEmpty())
                group->addChild (std::make_unique<juce::AudioParameterChoice> (id, name, spec.choices, (int) value));
            else
                group->addChild (std::make_unique<TypedParameter> (id, name, value, spec));
        }

        layout.add (std::move (group));
    }

    return layout;
}
