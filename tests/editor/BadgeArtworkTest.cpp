/*
 * Checks the badge artwork embedded in BinaryData: it must parse as one composite whose content
 * area is the 120 by 120 view box, and drawing it at twice that size must put the expected colours
 * at chosen points. Each probe is given in view-box units. The rendered image is also written out
 * as a PNG.
 */
#include "WidgetTestSupport.h"

#include <BinaryData.h>

namespace
{
std::unique_ptr<juce::Drawable> parseBadge()
{
    return juce::Drawable::createFromImageData (BinaryData::velmobadge_svg,
                                                (size_t) BinaryData::velmobadge_svgSize);
}

// The badge drawn at 2 pixels per unit of its 120 x 120 view box. The view box is the
// composite's content area; its drawable bounds also take in the wave lines that the
// clip path cuts off.
juce::Image renderBadge()
{
    // Cleared to transparent, so any point the badge leaves undrawn reads 0x00000000, as the
    // probes outside the disc expect.
    juce::Image image (juce::Image::ARGB, 240, 240, true);
    auto drawable = parseBadge();
    auto* composite = dynamic_cast<juce::DrawableComposite*> (drawable.get());

    // A badge that is not a composite leaves the image blank, so the colour probes fail instead of
    // the test crashing.
    if (composite != nullptr)
    {
        juce::Graphics g (image);
        // Fitting the 120-unit content area into 240 pixels gives a scale of exactly 2, which
        // matches the probes' doubling.
        const auto toImage = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                                 .getTransformToFit (composite->getContentArea(), {0.0f, 0.0f, 240.0f, 240.0f});
        composite->draw (g, 1.0f, toImage);
    }

    return image;
}

juce::uint32 mix (juce::uint32 a, juce::uint32 b, float proportion)
{
    // The colour a proportion of the way from a to b; the probes pass a position within a colour
    // span, for example 0.1 / 0.45 ≈ 0.22.
    return juce::Colour (a).interpolatedWith (juce::Colour (b), proportion).getARGB();
}
} // namespace

TEST (BadgeArtwork, ParsesAsOneCompositeOverItsViewBox)
{
    auto drawable = parseBadge();
    auto* composite = dynamic_cast<juce::DrawableComposite*> (drawable.get());
    ASSERT_NE (composite, nullptr);
    EXPECT_EQ (composite->getContentArea(), juce::Rectangle<float> (0.0f, 0.0f, 120.0f, 120.0f));
}

TEST (BadgeArtwork, DrawsItsColoursWhereTheGeometryPutsThem)
{
    const auto image = renderBadge();
    widgettest::writePng (image, "velmo-badge.png");

    struct Probe
    {
        const char* what;
        float x, y;
        juce::uint32 argb;
        int tolerance;
    };
    const Probe probes[] = {
        {"corner outside the disc", 1.0f, 1.0f, 0x00000000, 0},
        {"rim of the backing disc, radius 56", 60.0f, 4.0f, 0xFF0A2147, 2},
        {"white ring, radius 53", 60.0f, 7.0f, 0xFFFFFFFF, 2},
        {"right rim, radius 56", 116.0f, 60.0f, 0xFF0A2147, 2},
        {"sky at 10 % of its height", 60.0f, 12.0f, mix (0xFFFFD84A, 0xFFFF9A2E, 0.1f / 0.45f), 6},
        {"sky at 62.5 % of its height", 22.0f, 75.0f - 0.5f, mix (0xFFFF9A2E, 0xFFFF5A36, (0.6208f - 0.45f) / 0.35f), 8},
        {"sun, 12 units below its centre", 60.0f, 62.0f, mix (0xFFFFF3B0, 0xFFFFE066, (12.0f / 26.0f) / 0.7f), 8},
        {"trunk of the palm", 55.0f, 77.0f, 0xFF0F1F38, 2},
        {"crown of the palm", 62.0f, 41.0f, 0xFF0F1F38, 2},
        {"left frond", 40.0f, 36.0f, 0xFF0F1F38, 3},
        {"sea between the wave lines", 60.0f, 100.5f, mix (0xFF1E88E5, 0xFF0B3A8A, 0.6f), 12},
        {"upper wave line at a crest", 64.0f, 84.0f, 0xFF8FD3FF, 6},
        {"wave line cut off past the disc", 116.0f, 87.0f, 0x00000000, 0},
        {"sky cut off past the disc", 110.0f, 8.0f, 0x00000000, 0},
    };

    // View-box coordinates are doubled and rounded: (60, 100.5) samples pixel (120, 201).
    for (const auto& probe : probes)
        EXPECT_TRUE (widgettest::pixelNear (image, juce::roundToInt (probe.x * 2.0f), juce::roundToInt (probe.y * 2.0f),
                                            probe.argb, probe.tolerance))
            << probe.what;
}
