/*
 * Linux side of the host platform layer. A child is started with posix_spawn and polled with
 * waitpid every 5 ms until it ends or the deadline passes; at the deadline it is killed and
 * reaped. The screen is captured by the external import tool into a PNG, which is then loaded.
 * VST3 modules are entered and left through ModuleEntry and ModuleExit.
 */
#include "HostPlatform.h"

#if JUCE_LINUX

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace hostplatform
{

ChildExit runChild (const juce::StringArray& arguments, int timeoutMs)
{
    std::vector<std::string> strings;
    std::vector<char*> argv;

    for (auto& argument : arguments)
        strings.push_back (argument.toStdString());

    // argv only points into the finished strings vector, so nothing may be added to strings once
    // these pointers are taken.
    for (auto& s : strings)
        argv.push_back (s.data());

    // posix_spawn needs a null-terminated argument vector.
    argv.push_back (nullptr);

    // posix_spawn rather than juce::ChildProcess: JUCE reports no signal for a child that
    // crashed, and its pipes are not wanted.
    ChildExit result;
    pid_t child = 0;

    if (posix_spawn (&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return result;

    result.started = true;
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    int status = 0;

    // With WNOHANG, waitpid returns 0 while the child still runs, so this loop polls instead of
    // blocking.
    while (waitpid (child, &status, WNOHANG) == 0)
    {
        if (juce::Time::getMillisecondCounter() > deadline)
        {
            kill (child, SIGKILL);
            // A blocking wait after SIGKILL reaps the child and fills status, so a timed-out child
            // also reports signal 9 below.
            waitpid (child, &status, 0);
            result.timedOut = true;
            break;
        }

        juce::Thread::sleep (5);
    }

    result.exited = WIFEXITED (status);
    result.exitCode = result.exited ? WEXITSTATUS (status) : -1;
    result.signal = WIFSIGNALED (status) ? WTERMSIG (status) : 0;
    return result;
}

juce::Image screenshot (const juce::File& file)
{
    file.deleteFile();
    juce::ChildProcess import;

    if (! import.start (juce::StringArray{"import", "-window", "root", file.getFullPathName()}) || ! import.waitForProcessToFinish (10000) || import.getExitCode() != 0)
        return {};

    return juce::ImageFileFormat::loadFrom (file);
}

void repaintAsUncovered (juce::Component&) {}

bool enterVst3Module (juce::DynamicLibrary& module)
{
    using Entry = bool (*) (void*);
    auto entry = reinterpret_cast<Entry> (module.getFunction ("ModuleEntry"));
    // ModuleEntry receives the library's native handle.
    return entry != nullptr && entry (module.getNativeHandle());
}

void exitVst3Module (juce::DynamicLibrary& module)
{
    using Exit = bool (*)();

    if (auto exit = reinterpret_cast<Exit> (module.getFunction ("ModuleExit")))
        exit();
}

} // namespace hostplatform

#endif
