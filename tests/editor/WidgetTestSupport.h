#pragma once

#include "processor/RumbeloProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace widgettest
{
    /** Paints a component (and its children) into an ARGB image of its own size. */
    inline juce::Image paintToImage (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()),
                           juce::jmax (1, component.getHeight()), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        return image;
    }

    /** Writes a PNG into the current folder (the build folder under ctest) for people to look at. */
    inline void writePng (const juce::Image& image, const juce::String& fileName)
    {
        auto file = juce::File::getCurrentWorkingDirectory().getChildFile (fileName);
        file.deleteFile();
        juce::FileOutputStream stream (file);
        ASSERT_TRUE (stream.openedOk());
        juce::PNGImageFormat png;
        ASSERT_TRUE (png.writeImageToStream (image, stream));
    }

    /** True when every channel of the pixel lies within `tolerance` of the expected colour. */
    inline ::testing::AssertionResult pixelNear (const juce::Image& image, int x, int y,
                                                 juce::uint32 expectedArgb, int tolerance = 0)
    {
        const auto actual = image.getPixelAt (x, y);
        const juce::Colour expected (expectedArgb);
        const auto near = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };

        if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
            && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                             << actual.toDisplayString (true) << ", expected "
                                             << expected.toDisplayString (true) << " +-" << tolerance;
    }

    /** The opaque colour that `over` gives when painted over `under`. */
    inline juce::uint32 blend (juce::uint32 under, juce::uint32 over)
    {
        return juce::Colour (under).overlaidWith (juce::Colour (over)).getARGB();
    }
}
