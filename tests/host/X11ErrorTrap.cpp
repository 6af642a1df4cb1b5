// JUCE hands out the X11 declarations and its lazily loaded Xlib only on request.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "X11ErrorTrap.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace hosted
{

#if JUCE_LINUX

namespace
{

juce::StringArray trapped;

int noteError (::Display* display, XErrorEvent* event)
{
    if (event->error_code == BadAtom)
        return 0;

    char text[128] = {};
    juce::X11Symbols::getInstance()->xGetErrorText (display, event->error_code, text, (int) sizeof (text));
    trapped.add (juce::String (text) + " in request " + juce::String ((int) event->request_code));
    return 0;
}

// Errors arrive when the server answers, so wait for it to answer everything sent so far.
// The plug-in's own display connection is not reached from here; its errors arrive as its
// requests are answered, which the message loop's pumping gives time for.
void syncWithServer()
{
    if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
        juce::X11Symbols::getInstance()->xSync (display, False);
}

} // namespace

X11ErrorTrap::X11ErrorTrap()
{
    trapped.clear();

    // Opening JUCE's display also loads the Xlib functions called here.
    juce::XWindowSystem::getInstance();
    previousHandler = reinterpret_cast<void*> (juce::X11Symbols::getInstance()->xSetErrorHandler (noteError));
}

X11ErrorTrap::~X11ErrorTrap()
{
    syncWithServer();
    juce::X11Symbols::getInstance()->xSetErrorHandler (reinterpret_cast<XErrorHandler> (previousHandler));
}

juce::StringArray X11ErrorTrap::errors() const
{
    syncWithServer();
    return trapped;
}

#else

// Windows has no X server: nothing to trap.
X11ErrorTrap::X11ErrorTrap() = default;
X11ErrorTrap::~X11ErrorTrap() = default;

juce::StringArray X11ErrorTrap::errors() const
{
    return {};
}

#endif

} // namespace hosted
