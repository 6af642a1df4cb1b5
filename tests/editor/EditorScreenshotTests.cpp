#include "EditorFixture.h"

namespace
{
juce::Image render (RumbeloEditor& editor)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paintEntireComponent (g, true);
    return image;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}
} // namespace

// Renders the window at its design size into the build folder on every run, so a change of
// the look can be seen in editor-1100x800.png.
TEST_F (EditorTest, RendersTheDesignSizeToAPicture)
{
    const auto image = render (*editor);
    ASSERT_EQ (image.getWidth(), 1100);
    ASSERT_EQ (image.getHeight(), 800);
    EXPECT_TRUE (writePng (image, juce::File::getCurrentWorkingDirectory().getChildFile ("editor-1100x800.png")));

    // The top strip runs from gold on the left to the accent blue on the right.
    const auto left = image.getPixelAt (0, 1);
    const auto right = image.getPixelAt (1099, 1);
    EXPECT_GT (left.getRed(), 0xF0);
    EXPECT_LT (left.getBlue(), 0x60);
    EXPECT_LT (right.getRed(), 0x50);
    EXPECT_GT (right.getBlue(), 0xF0);

    // A panel fills its frame with the dark navy over the background; between the panels
    // (x 365 to 375) only the background shows.
    const auto insidePanel = image.getPixelAt (200, 340);
    const auto betweenPanels = image.getPixelAt (370, 340);
    EXPECT_EQ (insidePanel.getAlpha(), 0xFF);
    EXPECT_LT (insidePanel.getBrightness(), betweenPanels.getBrightness());
}

TEST_F (EditorTest, PaintsTheBadgeWhenItsArtworkParses)
{
    ASSERT_NE (ui().content().badge, nullptr);

    // The white ring of the badge passes through the top of its circle: radius 53 of 60
    // units, 88/120 of a design unit each, centred on (62, 56).
    const auto image = render (*editor);
    const auto ring = image.getPixelAt (62, 56 - juce::roundToInt (53.0f * 88.0f / 120.0f));
    EXPECT_GT (ring.getBrightness(), 0.9f);
    EXPECT_LT (ring.getSaturation(), 0.1f);
}
