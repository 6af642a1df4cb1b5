#include "editor/LookAndFeel.h"

#include <gtest/gtest.h>

TEST (PadColour, TakesTheNearestEndOfTheTableOutsideItsRange)
{
    EXPECT_EQ (padColour (-1).getARGB(), 0xFFFF7A2Au);
    EXPECT_EQ (padColour (0).getARGB(), 0xFFFF7A2Au);
    EXPECT_EQ (padColour (5).getARGB(), 0xFF3FD0C0u);
    EXPECT_EQ (padColour (11).getARGB(), 0xFFE6DC6Au);
    EXPECT_EQ (padColour (12).getARGB(), 0xFFE6DC6Au);
}
