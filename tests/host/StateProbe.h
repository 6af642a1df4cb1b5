#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Restores one saved state into a fresh hosted instance in a child process, so that a
    state block which crashes the plug-in fails a test instead of ending the test run. */
namespace stateprobe
{

/** The command-line option that makes the test program act as the probe. */
constexpr const char* option = "--restore-state";

/** The probe's side: restores the host state in `input` into a fresh instance, plays a
    note and writes the report to `report`. Returns the process exit code. */
int run (const juce::File& input, const juce::File& report);

struct Outcome
{
    bool exited = false; // false: the child crashed, or hung and was killed
    bool timedOut = false; // the restore did not return in time, and the child was killed
    int exitCode = -1;
    int signal = 0; // what ended a child that crashed: the signal, or on Windows the exception code
    bool reported = false;
    std::vector<float> values; // the own parameters' normalised values after the restore
    bool outputFinite = false;
    float peak = 0.0f; // largest absolute output sample after the restore
};

/** Runs the probe as a child process on this host state block and collects its report. */
Outcome restoreInChild (const juce::MemoryBlock& hostState);

} // namespace stateprobe
