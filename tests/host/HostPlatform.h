#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the hosted tests need from the platform beyond JUCE, in one place, for Linux (X11,
    POSIX processes) and for Windows (also under Wine). A hosted test that reaches the
    platform only through JUCE and these builds and runs on both. */
namespace hostplatform
{

/** How a child process ended. */
struct ChildExit
{
    bool started = false;
    bool exited = false; // false: ended by a signal or an exception, or killed at the time limit
    bool timedOut = false; // still running at the time limit, and killed
    int exitCode = -1;   // when it exited
    int signal = 0;      // when it did not: the signal (Linux) or the exception code (Windows)
};

/** Runs the program arguments[0] with the other arguments, its output discarded, and waits
    up to timeoutMs for it to end; one that is still running then is killed. */
ChildExit runChild (const juce::StringArray& arguments, int timeoutMs);

/** The whole screen as it shows now, or an invalid image. It is also saved to this file,
    as a PNG, for a person to look at. */
juce::Image screenshot (const juce::File& file);

/** Asks for the whole window, the windows of plug-ins inside it included, to be painted
    again, as uncovering it would. Wine (8.0) lacks the wait for the display's vertical
    blank by which JUCE on Windows hands out its repaints, so under Wine a window shows only
    what the system itself asks to be painted: its first paint and newly exposed parts. A
    test that checks pixels after a change calls this first. Elsewhere it does nothing, so
    that a JUCE window that fails to repaint itself still fails the test. */
void repaintAsUncovered (juce::Component& window);

/** Calls the entry function that a VST3 module on this platform exports (ModuleEntry on
    Linux, InitDll on Windows), which a host calls after loading it; true when it agreed. */
bool enterVst3Module (juce::DynamicLibrary& module);

/** Calls the module's exit function, the counterpart of enterVst3Module. */
void exitVst3Module (juce::DynamicLibrary& module);

} // namespace hostplatform
