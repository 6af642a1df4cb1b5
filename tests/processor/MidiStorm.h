/*
 * Fills a MidiBuffer with numEvents random messages for one block of numSamples, taking every
 * choice from the caller's juce::Random so that a seeded generator repeats the same storm. The
 * buffer is cleared first. Each event then draws a position, channel, note and velocity, and a
 * twelve-way draw picks the kind of message built from them.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** MIDI of every shape for one block: notes and velocities at their extremes, every
    controller (120 and 121 included), program changes, pitch bend, aftertouch, system
    messages and sysex, at positions before, inside and beyond the block. */
inline void fillMidiStorm (juce::MidiBuffer& midi, juce::Random& random, int numSamples, int numEvents)
{
    midi.clear();

    for (int i = 0; i < numEvents; ++i)
    {
        /* juce::Range is half-open, so positions run from -20 to numSamples + 19: up to 20 samples
           before the block and up to 20 past its end. */
        const int position = random.nextInt ({-20, numSamples + 20});
        /* Channels 1 to 16, since the upper bound 17 is excluded. */
        const int channel = random.nextInt ({1, 17});
        const int note = random.nextInt (128);
        const auto velocity = (juce::uint8) random.nextInt (128);

        /* Draws 0 to 11: four of the twelve outcomes give an ordinary note-on, and only 11 reaches
           the default branch. */
        switch (random.nextInt (12))
        {
            case 0:
            case 1:
            case 2:
            case 3:
                midi.addEvent (juce::MidiMessage::noteOn (channel, note, velocity), position);
                break;
            case 4:
                /* An extreme note, 0 or 127, at the highest velocity. */
                midi.addEvent (juce::MidiMessage::noteOn (channel, random.nextBool() ? 0 : 127, (juce::uint8) 127), position);
                break;
            case 5:
                midi.addEvent (juce::MidiMessage::noteOff (channel, note, velocity), position);
                break;
            case 6:
                midi.addEvent (juce::MidiMessage::controllerEvent (channel, random.nextInt (128), random.nextInt (128)), position);
                break;
            case 7:
                midi.addEvent (juce::MidiMessage::programChange (channel, random.nextInt (128)), position);
                break;
            case 8:
                midi.addEvent (juce::MidiMessage::pitchWheel (channel, random.nextInt (16384)), position);
                break;
            case 9:
                midi.addEvent (random.nextBool() ? juce::MidiMessage::aftertouchChange (channel, note, random.nextInt (128))
                                                 : juce::MidiMessage::channelPressureChange (channel, random.nextInt (128)),
                               position);
                break;
            case 10:
            {
                juce::uint8 data[64];

                for (auto& byte : data)
                    byte = (juce::uint8) random.nextInt (128);

                /* Every data byte stays below 128, and the length runs from 1 to 63 of the 64
                   bytes filled. */
                midi.addEvent (juce::MidiMessage::createSysExMessage (data, random.nextInt ({1, 64})), position);
                break;
            }
            default:
            {
                const juce::uint8 system[] = {0xf8, 0xfa, 0xfb, 0xfc, 0xfe, 0xff};
                /* nextInt (6) gives 0 to 5, so each of the table's six entries can be chosen. */
                midi.addEvent (juce::MidiMessage (system[random.nextInt (6)]), position);
                break;
            }
        }
    }
}
