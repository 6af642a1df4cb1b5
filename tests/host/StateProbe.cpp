#include "StateProbe.h"

#include "HostedInstrument.h"

#include <cmath>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace stateprobe
{

int run (const juce::File& input, const juce::File& report)
{
    auto instance = hosted::instantiate();

    if (instance == nullptr)
        return 2;

    juce::MemoryBlock block;
    input.loadFileAsData (block);
    instance->setStateInformation (block.getData(), (int) block.getSize());

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 127), 0);
    midi.addEvent (juce::MidiMessage::noteOn (10, 38, (juce::uint8) 127), 200);

    bool finite = true;
    float peak = 0.0f;

    for (int b = 0; b < 8; ++b)
    {
        auto output = hosted::render (*instance, b == 0 ? midi : juce::MidiBuffer());

        for (int ch = 0; ch < output.getNumChannels(); ++ch)
            for (int i = 0; i < output.getNumSamples(); ++i)
            {
                auto x = output.getSample (ch, i);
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
    auto inputPath = input.getFile().getFullPathName();
    auto reportPath = report.getFile().getFullPathName();
    std::vector<char*> argv{self.toUTF8().getAddress(), const_cast<char*> (option),
                            inputPath.toUTF8().getAddress(), reportPath.toUTF8().getAddress(), nullptr};

    Outcome outcome;
    pid_t child = 0;

    if (posix_spawn (&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return outcome;

    // A restore that never returns fails its test instead of holding up the run.
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;
    int status = 0;
    pid_t waited = 0;

    while ((waited = waitpid (child, &status, WNOHANG)) == 0 && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (20);

    if (waited == 0)
    {
        outcome.timedOut = true;
        kill (child, SIGKILL);
        waited = waitpid (child, &status, 0);
    }

    if (waited != child)
        return outcome;

    outcome.exited = WIFEXITED (status);
    outcome.exitCode = outcome.exited ? WEXITSTATUS (status) : -1;
    outcome.signal = WIFSIGNALED (status) ? WTERMSIG (status) : 0;

    if (outcome.exited && outcome.exitCode == 0)
        return readReport (report.getFile(), outcome);

    return outcome;
}

} // namespace stateprobe
