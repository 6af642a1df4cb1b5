#include "StateProbe.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// Hosting needs JUCE's message manager for the whole run. Started with the probe's
// option, the program restores one state block in a hosted instance and exits: the
// damaged-state tests run it as a child so that a crash is observed, not suffered.
int main (int argc, char** argv)
{
    if (argc == 4 && juce::String (argv[1]) == stateprobe::option)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        return stateprobe::run (juce::File (argv[2]), juce::File (argv[3]));
    }

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
