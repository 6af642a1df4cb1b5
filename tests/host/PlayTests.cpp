#include "HostedInstrument.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

/** Index of the first sample from `from` on whose value is not exactly 0 in any channel,
    or the buffer length if there is none. */
int firstSoundingSample (const juce::AudioBuffer<float>& buffer, int from = 0)
{
    for (int i = from; i < buffer.getNumSamples(); ++i)
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            if (buffer.getSample (ch, i) != 0.0f)
                return i;

    return buffer.getNumSamples();
}

juce::MidiBuffer oneEvent (const juce::MidiMessage& message, int position)
{
    juce::MidiBuffer midi;
    midi.addEvent (message, position);
    return midi;
}

TEST (HostedPlay, NotesSoundFiniteAndBounded)
{
    // Pad notes on the drum channel and on channel 1, and the selected pad played chromatically.
    const struct
    {
        int channel, note;
    } cases[]{{10, 36}, {10, 38}, {10, 42}, {1, 49}, {10, 56}, {1, 60}, {1, 96}};

    for (auto& c : cases)
    {
        SCOPED_TRACE ("note " + std::to_string (c.note) + " on channel " + std::to_string (c.channel));
        auto instance = hosted::instantiate();
        ASSERT_NE (instance, nullptr);

        float peak = 0.0f;
        bool finite = true;

        for (int block = 0; block < 12; ++block)
        {
            auto midi = block == 0 ? oneEvent (juce::MidiMessage::noteOn (c.channel, c.note, (juce::uint8) 127), 0)
                                   : juce::MidiBuffer();
            auto output = hosted::render (*instance, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < output.getNumSamples(); ++i)
                {
                    finite = finite && std::isfinite (output.getSample (ch, i));
                    peak = std::max (peak, std::abs (output.getSample (ch, i)));
                }
        }

        EXPECT_TRUE (finite);
        EXPECT_GT (peak, 0.01f);
        EXPECT_LE (peak, 1.0f);
    }
}

TEST (HostedPlay, NoteStartsAtItsSamplePosition)
{
    auto instance = hosted::instantiate();
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (firstSoundingSample (hosted::render (*instance, {})), hosted::blockSize);

    auto output = hosted::render (*instance, oneEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 100), 100));
    auto first = firstSoundingSample (output);

    EXPECT_EQ (first, 100) << "silent before the note, sounding from it on";
}

TEST (HostedPlay, NoteOffAndUnmappedNotesChangeNothing)
{
    auto instance = hosted::instantiate();
    ASSERT_NE (instance, nullptr);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (10, 20, (juce::uint8) 127), 0);
    midi.addEvent (juce::MidiMessage::noteOff (10, 36), 10);
    midi.addEvent (juce::MidiMessage::noteOn (10, 37, (juce::uint8) 0), 20);

    EXPECT_EQ (firstSoundingSample (hosted::render (*instance, midi)), hosted::blockSize);
}

// A VST3 host delivers controllers as changes of the client's hidden MIDI-controller
// parameters. JUCE 7.0.5's VST3 hosting puts every parameter change at the start of the
// block, so through it a controller acts from sample 0 of the block it arrives in.
TEST (HostedPlay, AllSoundOffAndResetControllersSilenceVoices)
{
    for (int controller : {0, 120, 121})
    {
        SCOPED_TRACE ("controller " + std::to_string (controller));
        auto instance = hosted::instantiate();
        ASSERT_NE (instance, nullptr);

        // Without a room send the room stays silent, so only the voices can sound.
        hosted::findParameter (*instance, "p1_room")->setValueNotifyingHost (0.0f);
        hosted::render (*instance, {});

        auto start = hosted::render (*instance, oneEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 127), 0));
        ASSERT_LT (firstSoundingSample (start), hosted::blockSize);

        // Controller 0 (bank select) is ignored: the drum goes on.
        auto next = hosted::render (*instance, oneEvent (juce::MidiMessage::controllerEvent (10, controller, 0), 200));
        auto silenced = controller != 0;
        EXPECT_EQ (firstSoundingSample (next) == hosted::blockSize, silenced);
        EXPECT_EQ (firstSoundingSample (hosted::render (*instance, {})) == hosted::blockSize, silenced);
    }
}

} // namespace
