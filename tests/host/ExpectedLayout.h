#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The instrument's parameter layout as hosts must see it, written out independently of
    the instrument's code so that a renamed or reordered parameter is caught. */
namespace expected
{

constexpr int numPads = 12;
constexpr int numPadParams = 28;
constexpr int numOwnParameters = 3 + numPads * numPadParams;

inline const std::array<const char*, numPads> padNames{
    "Bassdrum",
    "Rimshot",
    "Snare",
    "Klatschen",
    "Zap",
    "Tom tief",
    "HiHat zu",
    "Tom mittel",
    "HiHat offen",
    "Tom hoch",
    "Becken",
    "Kuhglocke",
};

struct PadParamName
{
    const char* id;
    const char* name; // UTF-8
};

inline const std::array<PadParamName, numPadParams> padParams{{
    {"wave1", "Osz 1 Welle"},
    {"pitch", "Tonhöhe"},
    {"pitchEnv", "Tonhöhe Hülle"},
    {"pitchDecay", "Tonhöhe Abfall"},
    {"oscLevel", "Osz Pegel"},
    {"wave2", "Osz 2 Welle"},
    {"detune", "Osz 2 Verstimmung"},
    {"mix", "Osz Mix"},
    {"fm", "FM"},
    {"ring", "Ringmodulation"},
    {"noiseType", "Geräusch Art"},
    {"noise", "Geräusch Pegel"},
    {"noiseColour", "Geräusch Farbe"},
    {"noiseDecay", "Geräusch Abfall"},
    {"click", "Klick"},
    {"filterType", "Filtertyp"},
    {"cutoff", "Cutoff"},
    {"resonance", "Resonanz"},
    {"filterEnv", "Filter Hülle"},
    {"filterDecay", "Filter Abfall"},
    {"attack", "Anstieg"},
    {"decay", "Abfall"},
    {"drive", "Verzerrung"},
    {"group", "Sperrgruppe"},
    {"level", "Pegel"},
    {"pan", "Panorama"},
    {"velocity", "Anschlag"},
    {"room", "Raum"},
}};

inline const std::array<const char*, 5> kitNames{"Analog-Klassik", "Techno", "Industrie", "Weltraum", "Grundklang"};

/** JUCE ID of own parameter i (0..338) in layout order: the three globals, then pad by pad. */
inline juce::String parameterId (int i)
{
    static const char* const globals[]{"pad", "roomSize", "gain"};

    if (i < 3)
        return globals[i];

    auto pad = (i - 3) / numPadParams;
    return "p" + juce::String (pad + 1) + "_" + padParams[(size_t) ((i - 3) % numPadParams)].id;
}

/** German display name of own parameter i (0..338). */
inline juce::String parameterName (int i)
{
    static const char* const globals[]{"Pad", "Raumgröße", "Lautstärke"};

    if (i < 3)
        return juce::String::fromUTF8 (globals[i]);

    auto pad = (i - 3) / numPadParams;
    auto padName = juce::String::fromUTF8 (padNames[(size_t) pad]);
    auto paramName = juce::String::fromUTF8 (padParams[(size_t) ((i - 3) % numPadParams)].name);
    return juce::String (pad + 1) + " " + padName + ": " + paramName;
}

} // namespace expected
