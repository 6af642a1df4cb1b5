#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/*  The texts that hosts and the editor's knob boxes show for the float parameters. Each
    takes the value in its parameter's own unit and ignores the length limit, so a text is
    never shortened. All arithmetic is single precision; halves round to the even
    neighbour; numbers always use a decimal point. */

juce::String formatHz (float hz, int maximumStringLength);
juce::String formatSemitones (float semitones, int maximumStringLength);
juce::String formatTime (float seconds, int maximumStringLength);
juce::String formatPercent (float fraction, int maximumStringLength);
juce::String formatMix (float mix, int maximumStringLength);
juce::String formatColour (float colour, int maximumStringLength);
juce::String formatOctaves (float depth, int maximumStringLength);
juce::String formatLevel (float decibels, int maximumStringLength);
juce::String formatPan (float pan, int maximumStringLength);
juce::String formatGain (float decibels, int maximumStringLength);

/*  The readers turn typed text back into a value in the parameter's own unit, the way a
    musician means it. They take the unit words the texts above write, in any case, "-" or
    "−" for minus, a decimal point or comma, and spaces around and between the parts, or
    none. A number without a unit is read in the unit that the text of `current`, the
    parameter's value now, shows: "300" is 300 ms where "250 ms" shows, "2" is 2 s where
    "1.20 s" shows. Where the text names a side instead ("L 15", "Dunkel 20 %"), a bare
    number stays on the side shown, goes right or bright from "Mitte" or "Neutral", and a
    typed sign picks the side (minus: left or dark). The mix reads "A : B" as a ratio and a
    single number as the right-hand share. A text they cannot read (no number, a foreign
    unit, two numbers) gives nothing, so that it can leave the value as it is. The result is
    not clamped: the parameter's range does that. */

std::optional<float> readHz (const juce::String& text, float current);
std::optional<float> readSemitones (const juce::String& text, float current);
std::optional<float> readTime (const juce::String& text, float current);
std::optional<float> readPercent (const juce::String& text, float current);
std::optional<float> readMix (const juce::String& text, float current);
std::optional<float> readColour (const juce::String& text, float current);
std::optional<float> readOctaves (const juce::String& text, float current);
std::optional<float> readDecibels (const juce::String& text, float current);
std::optional<float> readPan (const juce::String& text, float current);
