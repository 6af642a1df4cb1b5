#include "TopLevelWindows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// The watched program's windows come and go while this looks at them: a window that closed
// between listing and asking is no error of the test. Xlib's default handler would end the
// process; this one lets the request fail, and its caller sees the failed result.
int ignoreError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

TopLevelWindows::TopLevelWindows() :
    display (XOpenDisplay (nullptr))
{
    // A window manager creates these atoms; Xvfb runs without one, and JUCE only looks them
    // up. Created here, while this connection keeps them alive, they let a program started
    // afterwards offer WM_DELETE_WINDOW.
    if (display != nullptr)
    {
        XSetErrorHandler (ignoreError);
        protocols = XInternAtom (display, "WM_PROTOCOLS", False);
        deleteWindow = XInternAtom (display, "WM_DELETE_WINDOW", False);
        XSync (display, False);
    }
}

TopLevelWindows::~TopLevelWindows()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

unsigned long TopLevelWindows::find (const std::string& title) const
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return 0;

    Window found = 0;

    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        // JUCE names its windows in UTF-8, which XFetchName does not return.
        XTextProperty name{};

        if (XGetWMName (display, children[i], &name) != 0 && name.value != nullptr)
        {
            XWindowAttributes attributes{};

            if (title == std::string (reinterpret_cast<const char*> (name.value), name.nitems) && XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                found = children[i];

            XFree (name.value);
        }
    }

    if (children != nullptr)
        XFree (children);

    return found;
}

void TopLevelWindows::requestClose (unsigned long window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) deleteWindow;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (display, window, False, NoEventMask, &event);
    XFlush (display);
}
