/*
 * Restores one host state in a child copy of the test program, so a crash or hang there is only
 * recorded. restoreInChild writes the state to a temporary file and starts this executable with
 * the probe option and two paths. The child's run restores the state, renders audio and writes
 * key-value report lines, which readReport parses only after an exit with code 0.
 */
#include "StateProbe.h"

#include "HostPlatform.h"
#include "HostedInstrument.h"

#include <cmath>

namespace stateprobe
{

int run (const juce::File& input, const juce::File& report)
{
    auto instance = hosted::instantiate();

    // Exit code 2 means no instance could be made; 3 below means the report could not be written.
    if (instance == nullptr)
        return 2;

    juce::MemoryBlock block;
    input.loadFileAsData (block);
    // A missing input file leaves the block empty, and the empty block is still handed to the
    // instance.
    instance->setStateInformation (block.getData(), (int) block.getSize());

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 127), 0);
    midi.addEvent (juce::MidiMessage::noteOn (10, 38, (juce::uint8) 127), 200);

    bool finite = true;
    float peak = 0.0f;

    for (int b = 0; b < 8; ++b)
    {
        // Notes go only into the first of eight calls; the other seven render with an empty
        // buffer.
        auto output = hosted::render (*instance, b == 0 ? midi : juce::MidiBuffer());

        for (int ch = 0; ch < output.getNumChannels(); ++ch)
            for (int i = 0; i < output.getNumSamples(); ++i)
            {
                auto x = output.getSample (ch, i);
                // Once any sample is not finite, finite stays false. A NaN never raises peak,
                // since std::max keeps its first argument when the comparison fails, while an
                // infinity does.
                finite = finite && std::isfinite (x);
                peak = std::max (peak, std::abs (x));
            }
    }

    juce::StringArray lines;
    lines.add ("finite " + juce::String (finite ? 1 : 0));
    lines.add ("peak " + juce::String (peak, 9));

    for (auto value : hosted::ownValues (*instance))
        lines.add ("value " + juce::String (value, 9));

    return report.replaceWithText (lines.joinIntoString ("\n")) ? 0 : 3;
}

namespace
{

// Takes the outcome by value so its exit fields are kept. Each line splits at its first space,
// e.g. "peak 0.25" sets peak to 0.25; unknown keys are ignored and absent keys keep their
// defaults.
Outcome readReport (const juce::File& report, Outcome outcome)
{
    juce::StringArray lines;
    lines.addLines (report.loadFileAsString());

    for (auto& line : lines)
    {
        auto key = line.upToFirstOccurrenceOf (" ", false, false);
        auto value = line.fromFirstOccurrenceOf (" ", false, false);

        if (key == "finite")
            outcome.outputFinite = value.getIntValue() == 1;
        else if (key == "peak")
            outcome.peak = value.getFloatValue();
        else if (key == "value")
            outcome.values.push_back (value.getFloatValue());
    }

    outcome.reported = lines.size() > 0;
    return outcome;
}

} // namespace

Outcome restoreInChild (const juce::MemoryBlock& hostState)
{
    juce::TemporaryFile input (".state"), report (".report");
    input.getFile().replaceWithData (hostState.getData(), hostState.getSize());

    auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();

    // A child starts and restores within seconds, under Wine too; a restore that has not
    // returned after half a minute hangs, and fails its test instead of holding up the run.
    auto child = hostplatform::runChild ({self, option, input.getFile().getFullPathName(), report.getFile().getFullPathName()},
                                         30000);
    Outcome outcome;

    if (! child.started)
        return outcome;

    outcome.exited = child.exited;
    outcome.exitCode = child.exitCode;
    outcome.signal = child.signal;
    outcome.timedOut = child.timedOut;

    if (outcome.exited && outcome.exitCode == 0)
        return readReport (report.getFile(), outcome);

    return outcome;
}

} // namespace stateprobe
