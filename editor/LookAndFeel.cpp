#include "LookAndFeel.h"

#include <BinaryData.h>

namespace
{
// Segoe UI is a Windows font. Where it is missing (Linux, Wine), Open Sans, a humanist
// sans of similar build, stands in for it; it travels inside the binary, so the editor
// looks the same on every such machine. The faces are made once and released with JUCE's
// other shared objects at shutdown.
class EmbeddedFaces : private juce::DeletedAtShutdown
{
public:
    ~EmbeddedFaces() override { clearSingletonInstance(); }

    juce::Typeface::Ptr get (int styleFlags)
    {
        const auto slot = (size_t) (styleFlags & (juce::Font::bold | juce::Font::italic));

        // Indexed by the bold (1) and italic (2) flags.
        static const File files[] = {
            {BinaryData::OpenSansRegular_ttf, BinaryData::OpenSansRegular_ttfSize},
            {BinaryData::OpenSansBold_ttf, BinaryData::OpenSansBold_ttfSize},
            {BinaryData::OpenSansItalic_ttf, BinaryData::OpenSansItalic_ttfSize},
            {BinaryData::OpenSansBoldItalic_ttf, BinaryData::OpenSansBoldItalic_ttfSize}};

        if (faces[slot] == nullptr)
            faces[slot] = juce::Typeface::createSystemTypefaceFor (files[slot].data, (size_t) files[slot].size);

        return faces[slot];
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (EmbeddedFaces)

private:
    struct File
    {
        const char* data;
        int size;
    };

    juce::Typeface::Ptr faces[4];
};

JUCE_IMPLEMENT_SINGLETON (EmbeddedFaces)
} // namespace

juce::Font uiFontAmong (const juce::StringArray& systemTypefaces, float height, int styleFlags)
{
    const juce::String segoeUi ("Segoe UI");

    if (systemTypefaces.contains (segoeUi))
        return juce::Font (segoeUi, height, styleFlags);

    // The embedded typeface already carries the weight and slant; only underlining is left to add.
    auto font = juce::Font (EmbeddedFaces::getInstance()->get (styleFlags)).withHeight (height);
    font.setUnderline ((styleFlags & juce::Font::underlined) != 0);
    return font;
}

juce::Font uiFont (float height, int styleFlags)
{
    // Listing the system's typefaces asks the font system every time; they are listed once.
    static const auto systemTypefaces = juce::Font::findAllTypefaceNames();
    return uiFontAmong (systemTypefaces, height, styleFlags);
}

juce::Colour padColour (int pad)
{
    return juce::Colour (padColours[(size_t) juce::jlimit (0, (int) padColours.size() - 1, pad)]);
}

//==============================================================================
KnobGeometry::KnobGeometry (int x, int y, int width, int height)
{
    const auto bounds = juce::Rectangle<int> (x, y, width, height).toFloat().reduced (3.0f);
    centre = bounds.getCentre();
    radius = juce::jmin (bounds.getWidth(), bounds.getHeight()) / 2.0f;
    arcRadius = radius - lineWidth * 0.5f;
    knobRadius = radius - lineWidth - 3.5f;
}

juce::Rectangle<float> KnobGeometry::pointer() const
{
    return {-1.5f, 3.0f - knobRadius, 3.0f, 0.55f * knobRadius};
}

float valueArcStart (const juce::Slider& slider, float rotaryStartAngle, float rotaryEndAngle)
{
    if (slider.getMinimum() < 0.0 && slider.getMaximum() > 0.0)
        return (rotaryStartAngle + rotaryEndAngle) / 2.0f;

    return rotaryStartAngle;
}

//==============================================================================
VelmoLookAndFeel::VelmoLookAndFeel()
{
    const juce::Colour lightText (lightTextArgb);
    const juce::Colour labelBlue (labelBlueArgb);

    setColour (juce::Slider::textBoxTextColourId, lightText);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::textBoxHighlightColourId, Palette::accent.withAlpha ((juce::uint8) 0x66));
    setColour (juce::Slider::trackColourId, Palette::accent.withAlpha ((juce::uint8) 0x8C));
    setColour (juce::Slider::backgroundColourId, Palette::navyDark);
    setColour (juce::Label::textColourId, labelBlue);
    setColour (juce::Label::textWhenEditingColourId, Palette::white);
    setColour (juce::TextEditor::focusedOutlineColourId, Palette::accent);
    setColour (juce::TextEditor::backgroundColourId, Palette::navyDark);
    setColour (juce::CaretComponent::caretColourId, Palette::white);
    setColour (juce::TextButton::buttonColourId, Palette::white.withAlpha ((juce::uint8) 0x14));
    setColour (juce::TextButton::buttonOnColourId, Palette::accent);
    setColour (juce::TextButton::textColourOffId, lightText);
    setColour (juce::TextButton::textColourOnId, Palette::white);
    setColour (juce::ComboBox::backgroundColourId, Palette::navyDark);
    setColour (juce::ComboBox::textColourId, Palette::white);
    setColour (juce::ComboBox::outlineColourId, Palette::frame);
    setColour (juce::ComboBox::arrowColourId, labelBlue);
    setColour (juce::ComboBox::focusedOutlineColourId, Palette::accent);
    setColour (juce::PopupMenu::backgroundColourId, Palette::navyDark);
    setColour (juce::PopupMenu::textColourId, lightText);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::accent);
    setColour (juce::PopupMenu::highlightedTextColourId, Palette::white);
    setColour (juce::TooltipWindow::backgroundColourId, Palette::navyDark);
    setColour (juce::TooltipWindow::textColourId, lightText);
    setColour (juce::TooltipWindow::outlineColourId, Palette::frame);
}

juce::Font VelmoLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return uiFont (12.5f, juce::Font::bold);
}

juce::Font VelmoLookAndFeel::getPopupMenuFont()
{
    return uiFont (14.0f, juce::Font::plain);
}

juce::Font VelmoLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return uiFont (13.5f, juce::Font::bold);
}

juce::Font VelmoLookAndFeel::getLabelFont (juce::Label& label)
{
    // Every label starts with JUCE's 15-point default and keeps it until a font is set on it.
    // A font that was set is the one meant: the editor's own labels have theirs, and JUCE sets
    // the combo box's from getComboBoxFont. The rest, the sliders' value boxes, show the
    // editor's text font.
    static const juce::Font unsetLabelFont (15.0f);

    if (label.getFont() != unsetLabelFont)
        return label.getFont();

    return uiFont (12.5f, juce::Font::plain);
}

juce::Label* VelmoLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // JUCE gives the box for typing a value the value box's background made opaque, which
    // turns the transparent one black; the panels' dark navy keeps it part of the panel.
    auto* box = juce::LookAndFeel_V4::createSliderTextBox (slider);
    box->setColour (juce::TextEditor::backgroundColourId, Palette::navyDark);
    return box;
}

namespace
{
// JUCE's tooltip text, 13 bold in balanced lines up to 400 wide, set in the UI typeface.
juce::TextLayout layoutTooltip (const juce::String& text, juce::Colour colour)
{
    constexpr float maxWidth = 400.0f;

    juce::AttributedString string;
    string.setJustification (juce::Justification::centred);
    string.append (text, uiFont (13.0f, juce::Font::bold), colour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (string, maxWidth);
    return layout;
}
} // namespace

juce::Rectangle<int> VelmoLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> pointerPos,
                                                         juce::Rectangle<int> parentArea)
{
    // JUCE's placement: beside the pointer, on the side towards the middle of the parent.
    const auto layout = layoutTooltip (tipText, {});
    const auto w = (int) (layout.getWidth() + 14.0f);
    const auto h = (int) (layout.getHeight() + 6.0f);
    const auto x = pointerPos.x > parentArea.getCentreX() ? pointerPos.x - (w + 12) : pointerPos.x + 24;
    const auto y = pointerPos.y > parentArea.getCentreY() ? pointerPos.y - (h + 6) : pointerPos.y + 6;

    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

void VelmoLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto bounds = juce::Rectangle<int> (width, height).toFloat();
    constexpr float cornerSize = 5.0f;

    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds, cornerSize);
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle (bounds.reduced (0.5f), cornerSize, 1.0f);

    layoutTooltip (text, findColour (juce::TooltipWindow::textColourId)).draw (g, bounds);
}

void VelmoLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                         float sliderPosProportional, float rotaryStartAngle,
                                         float rotaryEndAngle, juce::Slider& slider)
{
    const KnobGeometry knob (x, y, width, height);
    const auto cx = knob.centre.x;
    const auto cy = knob.centre.y;
    const auto toAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    const juce::PathStrokeType stroke (KnobGeometry::lineWidth, juce::PathStrokeType::curved,
                                       juce::PathStrokeType::rounded);

    juce::Path track;
    track.addCentredArc (cx, cy, knob.arcRadius, knob.arcRadius, 0.0f,
                         rotaryStartAngle, rotaryEndAngle, true);
    g.setColour (Palette::outline);
    g.strokePath (track, stroke);

    const auto arcStart = valueArcStart (slider, rotaryStartAngle, rotaryEndAngle);

    if (slider.isEnabled() && std::abs (toAngle - arcStart) > 0.01f)
    {
        juce::Path valueArc;
        valueArc.addCentredArc (cx, cy, knob.arcRadius, knob.arcRadius, 0.0f,
                                juce::jmin (toAngle, arcStart), juce::jmax (toAngle, arcStart), true);
        g.setGradientFill (juce::ColourGradient (Palette::gold, cx - knob.radius, cy + knob.radius,
                                                 juce::Colour (orangeArgb), cx + knob.radius, cy - knob.radius,
                                                 false));
        g.strokePath (valueArc, stroke);
    }

    const auto body = juce::Rectangle<float> (2.0f * knob.knobRadius, 2.0f * knob.knobRadius)
                          .withCentre (knob.centre);
    g.setGradientFill (juce::ColourGradient (Palette::navyLight.brighter (0.25f), cx, cy - knob.knobRadius,
                                             Palette::navyDark, cx, cy + knob.knobRadius, false));
    g.fillEllipse (body);

    g.setColour (slider.isMouseOverOrDragging() ? Palette::accent : Palette::frame);
    g.drawEllipse (body, 1.0f);

    juce::Path pointer;
    pointer.addRoundedRectangle (knob.pointer(), 1.5f);
    g.setColour (Palette::white);
    g.fillPath (pointer, juce::AffineTransform::rotation (toAngle).translated (cx, cy));
}

juce::Slider::SliderLayout VelmoLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    if (! slider.isRotary())
        return juce::LookAndFeel_V4::getSliderLayout (slider);

    // The value box always spans the full width under the knob, whatever the slider asks.
    const auto w = slider.getWidth();
    const auto h = slider.getHeight();
    const auto t = juce::jmin (h, 20);

    juce::Slider::SliderLayout layout;
    layout.sliderBounds = {0, 0, w, h - t};
    layout.textBoxBounds = {0, h - t, w, t};
    return layout;
}
