#pragma once

#include <string>

/** The X display in DISPLAY, seen as a window manager sees it: which top-level windows are
    up, and asking one to close. Plain Xlib, so that no toolkit stands between the test and
    the program it watches. */
class TopLevelWindows
{
public:
    TopLevelWindows();
    ~TopLevelWindows();

    bool isConnected() const { return display != nullptr; }

    /** A mapped top-level window with this title, or 0. */
    unsigned long find (const std::string& title) const;

    /** Sends WM_DELETE_WINDOW, as a window manager does when the user closes the window; a
        program started after this object offers it. */
    void requestClose (unsigned long window) const;

    TopLevelWindows (const TopLevelWindows&) = delete;
    TopLevelWindows& operator= (const TopLevelWindows&) = delete;

private:
    struct _XDisplay* display = nullptr;
    unsigned long protocols = 0, deleteWindow = 0;
};
