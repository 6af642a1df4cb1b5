#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// Processors, parameter trees and components need JUCE's message manager and its
// shared objects alive for the whole run.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
