#pragma once

#include <juce_core/juce_core.h>

namespace hosted
{

/** While one lives, X protocol errors are written down instead of ending the process.
    A program that is no JUCE application gets no X error handler from JUCE, so Xlib's
    default one would exit on the first error; a host keeps its own for the plug-ins it
    embeds. Used on the message thread only. On Windows it traps nothing. */
class X11ErrorTrap
{
public:
    X11ErrorTrap();
    ~X11ErrorTrap();

    /** Every error so far but BadAtom, as "<error text> in request <major opcode>". JUCE
        sets and reads window-manager properties by atoms that only a window manager
        creates; Xvfb runs without one, so those requests fail harmlessly with BadAtom. */
    juce::StringArray errors() const;

private:
    void* previousHandler = nullptr;

    JUCE_DECLARE_NON_COPYABLE (X11ErrorTrap)
};

} // namespace hosted
