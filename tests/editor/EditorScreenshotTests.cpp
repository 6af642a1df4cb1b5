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

namespace
{
bool pixelIs (const juce::Image& image, int x, int y, juce::uint32 argb, int tolerance = 0)
{
    const auto actual = image.getPixelAt (x, y);
    const juce::Colour expected (argb);

    for (auto [a, e] : {std::pair{actual.getAlpha(), expected.getAlpha()}, std::pair{actual.getRed(), expected.getRed()},
                        std::pair{actual.getGreen(), expected.getGreen()}, std::pair{actual.getBlue(), expected.getBlue()}})
        if (std::abs ((int) a - (int) e) > tolerance)
            return false;

    return true;
}
} // namespace

TEST_F (EditorTest, FramePaintsItsColoursAtTheirDesignCoordinates)
{
    const auto image = render (*editor);

    // Background: light navy at the top centre, dark navy beyond 0.8 of the height.
    EXPECT_TRUE (pixelIs (image, 550, 3, 0xFF12386E, 2));
    EXPECT_TRUE (pixelIs (image, 5, 795, 0xFF061430));

    // The top strip is 3 units high: gold, orange at its middle, accent blue.
    EXPECT_TRUE (pixelIs (image, 0, 1, 0xFFFFCF3F, 1));
    EXPECT_TRUE (pixelIs (image, 550, 1, 0xFFFF7A2A, 1));
    EXPECT_TRUE (pixelIs (image, 1099, 1, 0xFF2AA7FF, 3));
    EXPECT_FALSE (pixelIs (image, 550, 3, 0xFFFF7A2A, 40));

    // The title's hairlines on the row y 68 start at x 122 and end at x 452.
    EXPECT_TRUE (pixelIs (image, 122, 68, 0xFF2F7FC4));
    EXPECT_TRUE (pixelIs (image, 451, 68, 0xFF2F7FC4));
    EXPECT_FALSE (pixelIs (image, 121, 68, 0xFF2F7FC4, 16));
    EXPECT_FALSE (pixelIs (image, 452, 68, 0xFF2F7FC4, 16));
    EXPECT_FALSE (pixelIs (image, 300, 67, 0xFF2F7FC4, 16));

    struct PanelCase
    {
        juce::Rectangle<int> bounds;
        juce::uint32 accent;
    };

    const PanelCase panels[] = {
        {{16, 322, 349, 156}, 0xFFFF7A2A},
        {{375, 322, 349, 156}, 0xFFFFCF3F},
        {{734, 322, 350, 156}, 0xFF8FD0FF},
        {{16, 488, 381, 156}, 0xFFC77DFF},
        {{407, 488, 286, 156}, 0xFF7FE08A},
        {{703, 488, 381, 156}, 0xFF2AA7FF},
    };

    for (const auto& p : panels)
    {
        const auto b = p.bounds;
        SCOPED_TRACE (b.toString());

        // The accent bar covers the rows y + 1 to y + 3, from x + 12 to 12 short of the
        // right; its ends are rounded, so the probes stay one unit inside them.
        EXPECT_TRUE (pixelIs (image, b.getCentreX(), b.getY() + 1, p.accent));
        EXPECT_TRUE (pixelIs (image, b.getCentreX(), b.getY() + 3, p.accent));
        EXPECT_TRUE (pixelIs (image, b.getX() + 13, b.getY() + 2, p.accent));
        EXPECT_TRUE (pixelIs (image, b.getRight() - 14, b.getY() + 2, p.accent));
        EXPECT_FALSE (pixelIs (image, b.getX() + 11, b.getY() + 2, p.accent, 40));
        EXPECT_FALSE (pixelIs (image, b.getRight() - 12, b.getY() + 2, p.accent, 40));
        EXPECT_FALSE (pixelIs (image, b.getCentreX(), b.getY() + 4, p.accent, 40));

        // The one-unit outline lies on the panel's outermost columns.
        EXPECT_TRUE (pixelIs (image, b.getX(), b.getCentreY(), 0xFF1D3B66));
        EXPECT_TRUE (pixelIs (image, b.getRight() - 1, b.getCentreY(), 0xFF1D3B66));
        EXPECT_FALSE (pixelIs (image, b.getX() + 1, b.getCentreY(), 0xFF1D3B66, 8));
    }
}

TEST_F (EditorTest, WithoutABadgeOnlyTheBackgroundShowsWhereItWould)
{
    const auto withBadge = render (*editor);
    ui().content().badge.reset();
    const auto without = render (*editor);

    // Where the white ring was, the dark background shows; the wordmark stays where it was.
    EXPECT_LT (without.getPixelAt (62, 17).getBrightness(), 0.5f);

    for (int y = 12; y < 60; y += 2)
        for (int x = 122; x < 382; x += 2)
            ASSERT_EQ (without.getPixelAt (x, y), withBadge.getPixelAt (x, y)) << x << ", " << y;
}

TEST (EditorContent, PaintsNoPanelsBeforeTheFirstLayout)
{
    RumbeloEditor::Content content;
    content.setSize (1100, 800);
    EXPECT_TRUE (content.panels.empty());

    juce::Image image (juce::Image::ARGB, 1100, 800, true);
    juce::Graphics g (image);
    content.paintEntireComponent (g, false);

    // No accent bar and no outline where panel 0 would be.
    EXPECT_FALSE (pixelIs (image, 190, 324, 0xFFFF7A2A, 40));
    EXPECT_FALSE (pixelIs (image, 16, 400, 0xFF1D3B66, 4));
}
