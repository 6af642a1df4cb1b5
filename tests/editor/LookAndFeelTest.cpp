/*
 * Checks the editor's look and feel from the outside: the pad colour lookup, the choice of UI
 * typeface, the colour ids VelmoLookAndFeel sets, the font it gives each widget kind, the rotary
 * slider layout, the knob geometry and value-arc start, and the pixels of a painted knob. The
 * paint tests share KnobFixture, which attaches a VelmoLookAndFeel to a 40 x 60 rotary slider and
 * detaches it in its destructor. Those tests render through widgettest::paintToImage and probe
 * single pixels along the track. Expected values are literal ARGB numbers, heights and rectangles,
 * so any change of palette or metrics in the look and feel must be mirrored here.
 */
#include "WidgetTestSupport.h"

#include "editor/LookAndFeel.h"

#include <cmath>

// Indices below 0 give the same colour as index 0, and indices from 11 up give the same colour as
// 11, so the lookup clamps its index to the table's ends; index 5 checks one entry inside the
// range.
TEST (PadColour, TakesTheNearestEndOfTheTableOutsideItsRange)
{
    EXPECT_EQ (padColour (-1).getARGB(), 0xFFFF7A2Au);
    EXPECT_EQ (padColour (0).getARGB(), 0xFFFF7A2Au);
    EXPECT_EQ (padColour (5).getARGB(), 0xFF3FD0C0u);
    EXPECT_EQ (padColour (11).getARGB(), 0xFFE6DC6Au);
    EXPECT_EQ (padColour (12).getARGB(), 0xFFE6DC6Au);
    EXPECT_EQ (padColour (1000).getARGB(), 0xFFE6DC6Au);
}

// Flags are the juce::Font style bits, 1 for bold and 2 for italic, so the four cases cover every
// combination. Each result must keep the requested 12.5 px height and report the embedded Open
// Sans face.
TEST (UiFont, ComesFromTheEmbeddedFaceInTheAskedStyle)
{
    struct Case
    {
        int flags;
        bool bold, italic;
    };

    for (auto c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}})
    {
        const auto font = uiFont (12.5f, c.flags);
        EXPECT_EQ (font.getTypefacePtr()->getName(), "Open Sans") << c.flags;
        EXPECT_EQ (font.isBold(), c.bold) << c.flags;
        EXPECT_EQ (font.isItalic(), c.italic) << c.flags;
        EXPECT_FLOAT_EQ (font.getHeight(), 12.5f);
    }

    // The bold face is a face of its own, not the plain one drawn thicker.
    EXPECT_NE (uiFont (13.0f, juce::Font::bold).getTypefacePtr(), uiFont (13.0f, juce::Font::plain).getTypefacePtr());
    // A wider rendering of the same word checks that the separate bold face also has heavier glyph
    // metrics, not only a different typeface object.
    EXPECT_GT (uiFont (13.0f, juce::Font::bold).getStringWidthFloat ("Bassdrum"),
               uiFont (13.0f, juce::Font::plain).getStringWidthFloat ("Bassdrum"));
}

// uiFontAmong is given the list of typeface names as an argument, so the choice can be tested with
// made-up font lists.
TEST (UiFont, IsSegoeUiWhereTheSystemHasItElseTheEmbeddedFace)
{
    struct Case
    {
        const char* system;
        juce::StringArray typefaces;
        bool segoe;
    };

    // Only an exact, case-sensitive "Segoe UI" entry selects that face. The third case holds
    // look-alike names and a lowercase spelling and must fall back to Open Sans, as must the empty
    // list.
    const Case cases[] = {
        {"Windows", {"Arial", "Segoe UI", "Segoe UI Symbol", "Tahoma"}, true},
        {"only Segoe UI", {"Segoe UI"}, true},
        {"Segoe's relatives only", {"Segoe UI Light", "Segoe UI Symbol", "Segoe Print", "segoe ui"}, false},
        {"Linux", {"DejaVu Sans", "Liberation Sans", "Open Sans"}, false},
        {"no typefaces", {}, false},
    };

    for (const auto& c : cases)
    {
        for (const auto flags : {0, 1, 2, 3})
        {
            SCOPED_TRACE (std::string (c.system) + ", style " + std::to_string (flags));
            // Whichever face is picked, the 14 px height and the bold and italic bits from flags
            // must carry over unchanged.
            const auto font = uiFontAmong (c.typefaces, 14.0f, flags);
            EXPECT_EQ (font.getTypefaceName(), c.segoe ? "Segoe UI" : "Open Sans");
            EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
            EXPECT_EQ (font.isBold(), (flags & 1) != 0);
            EXPECT_EQ (font.isItalic(), (flags & 2) != 0);
        }
    }
}

// Each pair is a JUCE colour id and the ARGB value findColour must return for it after
// construction. The entries with alpha 0 are ids that are set to fully transparent.
TEST (VelmoLookAndFeel, SetsTheColourTable)
{
    VelmoLookAndFeel lnf;
    const std::pair<int, juce::uint32> table[] = {
        {0x1001400, 0xFFCFE3FF},
        {0x1001700, 0x00000000},
        {0x1001500, 0x00000000},
        {0x1001600, 0x662AA7FF},
        {0x1001310, 0x8C2AA7FF},
        {0x1001200, 0xFF061430},
        {0x1000281, 0xFF8FD0FF},
        {0x1000284, 0xFFFFFFFF},
        {0x1000206, 0xFF2AA7FF},
        {0x1000200, 0xFF061430},
        {0x1000204, 0xFFFFFFFF},
        {0x1000100, 0x14FFFFFF},
        {0x1000101, 0xFF2AA7FF},
        {0x1000102, 0xFFCFE3FF},
        {0x1000103, 0xFFFFFFFF},
        {0x1000b00, 0xFF061430},
        {0x1000a00, 0xFFFFFFFF},
        {0x1000c00, 0xFF2F5F9E},
        {0x1000e00, 0xFF8FD0FF},
        {0x1000f00, 0xFF2AA7FF},
        {0x1000700, 0xFF061430},
        {0x1000600, 0xFFCFE3FF},
        {0x1000900, 0xFF2AA7FF},
        {0x1000800, 0xFFFFFFFF},
        {0x1001b00, 0xFF061430},
        {0x1001c00, 0xFFCFE3FF},
        {0x1001c10, 0xFF2F5F9E},
    };

    // Printing the id in hex on failure shows which entry of the table differs.
    for (const auto& [id, argb] : table)
        EXPECT_EQ (lnf.findColour (id).getARGB(), argb) << std::hex << id;
}

TEST (VelmoLookAndFeel, GivesEachWidgetItsFont)
{
    VelmoLookAndFeel lnf;
    juce::TextButton button;
    juce::ComboBox box;
    juce::Label plainLabel, styledLabel;
    // Giving this label its own 30 px italic font is what separates the two getLabelFont cases
    // below.
    styledLabel.setFont (uiFont (30.0f, juce::Font::italic));

    // A label with a font of its own shows it; any other shows the editor's text font.
    struct Case
    {
        juce::Font font;
        float height;
        bool bold, italic;
    };
    // Text buttons and combo boxes get bold faces at 12.5 and 13.5 px, plain labels get 12.5 px
    // regular, and popup menus get 14 px regular. The styled label keeps its own 30 px italic.
    // Every case must resolve to the Open Sans face.
    const Case cases[] = {
        {lnf.getTextButtonFont (button, 80), 12.5f, true, false},
        {lnf.getComboBoxFont (box), 13.5f, true, false},
        {lnf.getLabelFont (plainLabel), 12.5f, false, false},
        {lnf.getLabelFont (styledLabel), 30.0f, false, true},
        {lnf.getPopupMenuFont(), 14.0f, false, false},
    };

    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (c.font.getHeight(), c.height);
        EXPECT_EQ (c.font.isBold(), c.bold);
        EXPECT_EQ (c.font.isItalic(), c.italic);
        EXPECT_EQ (c.font.getTypefacePtr()->getName(), "Open Sans");
    }
}

TEST (VelmoLookAndFeel, PutsTheValueBoxUnderRotaryKnobsAcrossTheFullWidth)
{
    VelmoLookAndFeel lnf;
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxAbove);
    // The requested 30 x 10 box above the knob is overridden: the layout ignores both the position
    // and the size asked for here.
    slider.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 30, 10);

    struct Case
    {
        int height;
        juce::Rectangle<int> knob, box;
    };
    // At height 50 the knob gets the top 30 px and the box gets the bottom 20 px across all 84 px.
    // At height 12 the box takes all 12 px, and the knob collapses to zero height instead of going
    // negative.
    for (auto c : {Case{50, {0, 0, 84, 30}, {0, 30, 84, 20}}, Case{12, {0, 0, 84, 0}, {0, 0, 84, 12}}})
    {
        slider.setSize (84, c.height);
        const auto layout = lnf.getSliderLayout (slider);
        EXPECT_EQ (layout.sliderBounds, c.knob) << c.height;
        EXPECT_EQ (layout.textBoxBounds, c.box) << c.height;
    }

    // The other three rotary styles must get the same placement, checked at the 84 x 12 size left
    // over from the loop above.
    for (auto style : {juce::Slider::Rotary, juce::Slider::RotaryHorizontalDrag, juce::Slider::RotaryVerticalDrag})
    {
        slider.setSliderStyle (style);
        EXPECT_EQ (lnf.getSliderLayout (slider).textBoxBounds, juce::Rectangle<int> (0, 0, 84, 12));
    }

    // A linear bar is not rotary, so both of its rectangles must match what the stock
    // LookAndFeel_V4 computes for the same slider.
    juce::LookAndFeel_V4 stock;
    slider.setSliderStyle (juce::Slider::LinearBar);
    slider.setSize (114, 24);
    EXPECT_EQ (lnf.getSliderLayout (slider).textBoxBounds, stock.getSliderLayout (slider).textBoxBounds);
    EXPECT_EQ (lnf.getSliderLayout (slider).sliderBounds, stock.getSliderLayout (slider).sliderBounds);
}

TEST (KnobGeometry, PlacesTrackBodyAndPointer)
{
    // For a 40 x 40 area, radius 17 is half the side minus 3, the arc radius 14.75 sits 2.25
    // inside it, and the body radius is 9. The pointer rectangle is relative to the centre: it is
    // 3 px wide from x -1.5 and runs from 6 px above the centre to 1.05 px above it.
    const KnobGeometry knob (0, 0, 40, 40);
    EXPECT_EQ (knob.centre, juce::Point<float> (20.0f, 20.0f));
    EXPECT_FLOAT_EQ (knob.radius, 17.0f);
    EXPECT_FLOAT_EQ (knob.arcRadius, 14.75f);
    EXPECT_FLOAT_EQ (knob.knobRadius, 9.0f);
    EXPECT_FLOAT_EQ (knob.pointer().getY(), -6.0f);
    EXPECT_FLOAT_EQ (knob.pointer().getBottom(), -1.05f);
    EXPECT_FLOAT_EQ (knob.pointer().getX(), -1.5f);
    EXPECT_FLOAT_EQ (knob.pointer().getWidth(), 3.0f);

    // A wide, offset area: the smaller side decides, centred in the area.
    const KnobGeometry wide (10, 5, 84, 40);
    // Offset (10, 5) plus half of 84 x 40 gives the centre (52, 25). The 40 px height limits the
    // radius to the same 17 as the square case.
    EXPECT_EQ (wide.centre, juce::Point<float> (52.0f, 25.0f));
    EXPECT_FLOAT_EQ (wide.radius, 17.0f);

    // An area too small for the inset collapses to nothing rather than turning inside out.
    EXPECT_FLOAT_EQ (KnobGeometry (0, 0, 4, 40).radius, 0.0f);
}

TEST (KnobGeometry, StartsTheValueArcInTheMiddleOnlyForRangesAroundZero)
{
    juce::Slider slider;
    struct Case
    {
        double min, max;
        float expected;
    };
    // The dial runs from 1.25 pi to 2.75 pi, so its middle, straight up, is 2 pi.
    const float start = 1.25f * juce::MathConstants<float>::pi, end = 2.75f * juce::MathConstants<float>::pi;
    // Only ranges that strictly contain zero start at the middle. A range that merely ends at 0,
    // such as -1..0 or 0..1, starts at the dial's start. The -36..6 case shows the middle is used
    // even when zero is far from the range's centre.
    const Case cases[] = {
        {-1.0, 1.0, 2.0f * juce::MathConstants<float>::pi},
        {-36.0, 6.0, 2.0f * juce::MathConstants<float>::pi},
        {0.0, 1.0, start},
        {-1.0, 0.0, start},
        {20.0, 5000.0, start},
    };

    for (const auto& c : cases)
    {
        slider.setRange (c.min, c.max);
        EXPECT_FLOAT_EQ (valueArcStart (slider, start, end), c.expected) << c.min << " to " << c.max;
    }
}

//==============================================================================
namespace
{
// A knob 40 x 60: the look and feel gives it a 40 x 40 dial over a 20 pixel value box.
struct KnobFixture
{
    // setSize comes last, so the layout is computed with this look and feel, the rotary angles and
    // the range already in place; the value is set without sending notifications.
    KnobFixture (double min, double max, double value)
    {
        slider.setLookAndFeel (&lnf);
        slider.setRotaryParameters (start, end, true);
        slider.setRange (min, max);
        slider.setValue (value, juce::dontSendNotification);
        slider.setSize (40, 60);
    }

    // Clears the slider's reference to lnf so that no component points at it once the fixture is
    // torn down.
    ~KnobFixture() { slider.setLookAndFeel (nullptr); }

    // The pixel on the middle of the track at a dial angle (radians clockwise from twelve o'clock).
    juce::Point<int> onTrack (float angle) const
    {
        // Uses the dial's centre (20, 20) and KnobGeometry's arc radius of 14.75 for a 40 px dial.
        // Taking sin for x and minus cos for y turns a clockwise-from-top angle into screen
        // coordinates; at 2 pi the row is floor (20 - 14.75) = 5.
        return {(int) std::floor (20.0f + 14.75f * std::sin (angle)), (int) std::floor (20.0f - 14.75f * std::cos (angle))};
    }

    bool arcLitAt (const juce::Image& image, float angle) const
    {
        // Both ends of the gold-to-orange gradient are full red; the track is 0x1D.
        const auto p = onTrack (angle);
        return image.getPixelAt (p.x, p.y).getRed() > 0xE0;
    }

    static constexpr float pi = juce::MathConstants<float>::pi;
    const float start = 1.25f * pi, end = 2.75f * pi;
    // lnf is declared before slider, so it is constructed first and destroyed last, outliving the
    // slider that points at it.
    VelmoLookAndFeel lnf;
    juce::Slider slider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow};
};
} // namespace

TEST (VelmoLookAndFeel, DrawsTheValueArcFromTheRightPlace)
{
    constexpr float pi = juce::MathConstants<float>::pi;
    struct Case
    {
        const char* what;
        double min, max, value;
        bool enabled;
        std::vector<float> lit, dark;
    };
    // Angles in lit must show the gold-to-orange arc, and angles in dark must show the plain
    // track. In the -36..6 cases the arc runs from the middle (2 pi) towards the value. At 0 the
    // value sits at 1.25 pi + 1.5 pi * 36 / 42, about 2.54 pi, so 2.65 pi stays dark. At -36 the
    // arc runs back towards the start.
    const Case cases[] = {
        {"0..1 at its maximum covers the track", 0.0, 1.0, 1.0, true, {1.3f * pi, 2.0f * pi, 2.7f * pi}, {}},
        {"0..1 at its minimum shows none", 0.0, 1.0, 0.0, true, {}, {1.3f * pi, 2.0f * pi, 2.7f * pi}},
        {"-1..1 at 0 shows none", -1.0, 1.0, 0.0, true, {}, {1.8f * pi, 2.2f * pi}},
        {"-36..6 at 0 runs clockwise from the middle", -36.0, 6.0, 0.0, true, {2.1f * pi, 2.45f * pi}, {1.6f * pi, 2.65f * pi}},
        {"-36..6 at -36 runs anticlockwise from the middle", -36.0, 6.0, -36.0, true, {1.4f * pi, 1.9f * pi}, {2.1f * pi}},
        {"a disabled knob shows none", 0.0, 1.0, 1.0, false, {}, {1.3f * pi, 2.0f * pi, 2.7f * pi}},
    };

    for (const auto& c : cases)
    {
        KnobFixture knob (c.min, c.max, c.value);
        knob.slider.setEnabled (c.enabled);
        const auto image = widgettest::paintToImage (knob.slider);

        // Only the -36..6 case at 0 meets all three conditions, so exactly one enlarged picture of
        // a centred-range knob is written.
        if (c.min < 0.0 && c.value == 0.0 && c.max > 1.0)
            widgettest::writePng (image.rescaled (160, 240), "knob-centred-range.png");

        for (auto angle : c.lit)
            EXPECT_TRUE (knob.arcLitAt (image, angle)) << c.what << " at " << angle / pi << " pi";

        for (auto angle : c.dark)
        {
            const auto p = knob.onTrack (angle);
            // Unlit angles must match the track colour itself, not just have a low red channel, so
            // a faint arc would also fail here.
            EXPECT_TRUE (widgettest::pixelNear (image, p.x, p.y, 0xFF1D3B66, 2)) << c.what << " at " << angle / pi << " pi";
        }
    }
}

TEST (VelmoLookAndFeel, DrawsBodyAndPointerWhetherEnabledOrNot)
{
    for (bool enabled : {true, false})
    {
        // Value 1.0 on a 0..1 range puts the pointer at the end angle 2.75 pi, which is 135
        // degrees clockwise from twelve o'clock. Disabling the knob must not hide the body or the
        // pointer.
        KnobFixture knob (0.0, 1.0, 1.0);
        knob.slider.setEnabled (enabled);
        const auto image = widgettest::paintToImage (knob.slider);

        // Pointer at 135 degrees: 3.5 pixels out from the centre towards the lower right.
        EXPECT_TRUE (widgettest::pixelNear (image, 22, 22, 0xFFFFFFFF, 40)) << enabled;

        // Body halfway down its vertical gradient, away from the pointer.
        const auto mid = juce::Colour (0xFF415F8B).interpolatedWith (Palette::navyDark, 0.5f).getARGB();
        // (15, 20) lies on the centre row, 5 px left of the centre: inside the 9 px body and away
        // from the pointer.
        EXPECT_TRUE (widgettest::pixelNear (image, 15, 20, mid, 8)) << enabled;

        // Between body and track: nothing but the transparent background.
        EXPECT_EQ (image.getPixelAt (20, 9).getAlpha(), 0) << enabled;
    }
}

TEST (VelmoLookAndFeel, DrawsTheValueBoxInTheUiFont)
{
    VelmoLookAndFeel lnf;
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
    slider.setLookAndFeel (&lnf);
    slider.setSize (84, 60);

    // The slider's first child is expected to be its value box, a Label, so the look and feel's
    // label font for that child is the font the box shows.
    auto* box = dynamic_cast<juce::Label*> (slider.getChildComponent (0));
    ASSERT_NE (box, nullptr);
    const auto font = lnf.getLabelFont (*box);
    EXPECT_FLOAT_EQ (font.getHeight(), 12.5f);
    EXPECT_FALSE (font.isBold());
    EXPECT_EQ (font.getTypefacePtr()->getName(), "Open Sans");
    // lnf is declared before the slider and outlives it anyway; detaching here leaves the slider
    // with no reference to it.
    slider.setLookAndFeel (nullptr);
}
