#pragma once

#include <juce_core/juce_core.h>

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
