/*
 * Windows side of the host platform layer. Children run through juce::ChildProcess, and an exit
 * code at or above 0xC0000000 is read as an ending by exception. The screen is captured from the
 * desktop window and written out as a PNG. The extra repaint is done only under Wine, and VST3
 * modules are entered and left through InitDll and ExitDll.
 */
#include "HostPlatform.h"

#if JUCE_WINDOWS

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
 #define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace hostplatform
{

ChildExit runChild (const juce::StringArray& arguments, int timeoutMs)
{
    ChildExit result;
    juce::ChildProcess child;

    // Stream flags 0 capture neither stdout nor stderr.
    if (! child.start (arguments, 0))
        return result;

    result.started = true;

    if (! child.waitForProcessToFinish (timeoutMs))
    {
        child.kill();
        result.timedOut = true;
        // A killed child keeps exited false and signal 0.
        return result;
    }

    // A process that an exception ended exits with its NTSTATUS code, an error code
    // (0xC0000000 and up) that no program returns on its own.
    const auto code = child.getExitCode();
    // For example, code 3 gives exited true and exitCode 3, while 0xC0000005 gives exited false
    // and a negative signal after the int cast.
    result.exited = code < 0xC0000000u;
    result.exitCode = result.exited ? (int) code : -1;
    result.signal = result.exited ? 0 : (int) code;
    return result;
}

juce::Image screenshot (const juce::File& file)
{
    // The capture comes first, so a failed capture leaves no file, with the old one deleted.
    auto image = juce::createSnapshotOfNativeWindow (GetDesktopWindow());
    file.deleteFile();

    if (image.isValid())
        if (juce::FileOutputStream stream (file); stream.openedOk())
            juce::PNGImageFormat().writeImageToStream (image, stream);

    return image;
}

void repaintAsUncovered (juce::Component& window)
{
    auto* ntdll = GetModuleHandleW (L"ntdll.dll");
    // Wine's ntdll exports wine_get_version and Windows' does not, so its presence marks Wine.
    const auto underWine = ntdll != nullptr && GetProcAddress (ntdll, "wine_get_version") != nullptr;

    if (auto* peer = window.getPeer(); peer != nullptr && underWine)
        RedrawWindow ((HWND) peer->getNativeHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

bool enterVst3Module (juce::DynamicLibrary& module)
{
    using Entry = bool (*)();
    auto entry = reinterpret_cast<Entry> (module.getFunction ("InitDll"));
    return entry != nullptr && entry();
}

void exitVst3Module (juce::DynamicLibrary& module)
{
    using Exit = bool (*)();

    if (auto exit = reinterpret_cast<Exit> (module.getFunction ("ExitDll")))
        exit();
}

} // namespace hostplatform

#endif
