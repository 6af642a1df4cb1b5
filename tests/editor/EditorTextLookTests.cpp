#include "EditorFixture.h"
#include "WidgetTestSupport.h"

#include <functional>

using P = drum::PadParam;

namespace
{
// Where a text's glyph outlines lie when set on one line in a font, in pixels.
juce::Rectangle<float> glyphBounds (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    return outline.getBounds();
}

// The smallest rectangle of `area` holding every pixel that text covers by a quarter or more;
// `coverage` tells how much of a pixel the text covers, from 0 to 1.
juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area,
                                const std::function<float (juce::Colour)>& coverage)
{
    juce::Rectangle<int> ink;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (coverage (image.getPixelAt (x, y)) >= 0.25f)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({x, y, 1, 1});

    return ink;
}

template <typename ComponentType>
ComponentType& childOf (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* found = dynamic_cast<ComponentType*> (child))
            return *found;

    throw std::runtime_error ("no such child");
}

juce::Rectangle<int> scaled (juce::Rectangle<int> r, int scale)
{
    return {r.getX() * scale, r.getY() * scale, r.getWidth() * scale, r.getHeight() * scale};
}
} // namespace

// Each label is painted as the editor paints it, and the width of its ink is compared with
// the glyphs of its text in the font it should show.
TEST_F (EditorTest, LabelsShowTheFontsSetOnThemAndTheRestTheTextFont)
{
    auto& ui = this->ui();
    const auto textFont = uiFont (12.5f, juce::Font::plain);
    const auto sectionFont = uiFont (12.0f, juce::Font::bold).withExtraKerningFactor (0.3f);
    const juce::Font juceLabelDefault (15.0f);

    struct Case
    {
        const char* what;
        juce::Label& label;
        juce::Font font;      // what it should show
        juce::Font otherwise; // what it would show under the other choice of the rule
    };
    const Case cases[] = {
        {"kit box", childOf<juce::Label> (ui.kitBox()), uiFont (13.5f, juce::Font::bold), textFont},
        {"section label KIT", ui.kitLabel(), sectionFont, textFont},
        {"section label RAUM", ui.roomLabel(), sectionFont, textFont},
        {"hint line", ui.hintLabel(), uiFont (12.0f, juce::Font::plain), textFont},
        {"caption Verstimmung", ui.knob (P::detune).label, uiFont (12.5f, juce::Font::bold), textFont},
        {"caption Verzerrung", ui.knob (P::drive).label, uiFont (12.5f, juce::Font::bold), textFont},
        {"value box of a knob", childOf<juce::Label> (ui.knob (P::decay).slider), textFont, juceLabelDefault},
        {"value box of a bar", childOf<juce::Label> (ui.gainSlider()), textFont, juceLabelDefault},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto text = c.label.getText();
        ASSERT_TRUE (text.isNotEmpty());

        const auto expected = glyphBounds (text, c.font).getWidth();
        ASSERT_GT (std::abs (glyphBounds (text, c.otherwise).getWidth() - expected), 3.0f) << "the case cannot tell the fonts apart";

        const auto image = widgettest::paintToImage (c.label);
        const auto ink = inkBounds (image, image.getBounds(), [] (juce::Colour p)
                                    { return p.getFloatAlpha(); });
        EXPECT_NEAR ((float) ink.getWidth(), expected, 1.5f) << text;
    }
}

// A tip is set in the UI typeface, 13 bold, in design units: at twice the design size its box
// and its text are twice as large, beside the pointer.
TEST_F (EditorTest, TooltipsAreSetInTheUiTypefaceAndScaleWithTheWindow)
{
    auto& tips = ui().tooltips();
    const auto tip = ui().gainSlider().getTooltip();
    const auto glyphs = glyphBounds (tip, uiFont (13.0f, juce::Font::bold));
    ASSERT_GT (std::abs (glyphBounds (tip, juce::Font (13.0f, juce::Font::bold)).getWidth() - glyphs.getWidth()), 3.0f)
        << "JUCE's own tooltip font would pass for the UI typeface";

    const juce::Point<int> pointer (300, 250); // design units, up and left of the middle
    const juce::Colour navy (Palette::navyDark), text (lightTextArgb);

    for (const int scale : {1, 2})
    {
        SCOPED_TRACE (scale);
        editor->setSize (1100 * scale, 800 * scale);
        tips.displayTip (ui().content().localPointToGlobal (pointer), tip);
        ASSERT_TRUE (tips.isVisible());

        // JUCE's placement in design units: 24 right of and 6 below the pointer.
        const auto box = tips.getBounds();
        EXPECT_EQ (box.getPosition(), pointer + juce::Point<int> (24, 6));

        const auto image = widgettest::paintToImage (*editor);
        const auto pixels = scaled (box, scale);
        const auto midY = pixels.getCentreY();
        EXPECT_TRUE (widgettest::pixelNear (image, pixels.getX(), midY, Palette::frame.getARGB(), 2));
        EXPECT_TRUE (widgettest::pixelNear (image, pixels.getRight() - 1, midY, Palette::frame.getARGB(), 2));
        EXPECT_TRUE (widgettest::pixelNear (image, pixels.getX() + 3 * scale, midY, navy.getARGB()));
        EXPECT_FALSE (widgettest::pixelNear (image, pixels.getRight() + 1, midY, Palette::frame.getARGB(), 8));

        const auto ink = inkBounds (image, pixels.reduced (2 * scale), [navy, text] (juce::Colour p)
                                    { return (float) (p.getRed() - navy.getRed()) / (float) (text.getRed() - navy.getRed()); });
        EXPECT_NEAR ((float) ink.getWidth(), glyphs.getWidth() * (float) scale, 1.5f);
        EXPECT_NEAR ((float) ink.getHeight(), glyphs.getHeight() * (float) scale, 1.5f);

        tips.hideTip();
    }
}

// JUCE makes the typing box opaque from the value box's transparent background, which would
// be black; it takes the panels' dark navy instead, on the knobs and on the bar sliders.
TEST_F (EditorTest, TheBoxForTypingAValueIsDarkNavy)
{
    for (auto* slider : {&ui().knob (P::pitch).slider, &ui().gainSlider()})
    {
        SCOPED_TRACE (slider->getSliderStyle());
        auto& box = childOf<juce::Label> (*slider);
        slider->showTextBox();
        ASSERT_NE (box.getCurrentTextEditor(), nullptr);

        // The value is centred; the box's right end, inside its outline, is bare background.
        const auto image = widgettest::paintToImage (*editor);
        const auto area = editor->getLocalArea (&box, box.getLocalBounds());
        EXPECT_TRUE (widgettest::pixelNear (image, area.getRight() - 3, area.getCentreY(), Palette::navyDark.getARGB()));
        EXPECT_TRUE (widgettest::pixelNear (image, area.getRight() - 3, area.getY() + 2, Palette::navyDark.getARGB()));

        slider->hideTextBox (true);
    }
}
