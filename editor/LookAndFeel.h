#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The editor's one font: Segoe UI where the system has it (every Windows); elsewhere
    Open Sans, embedded in the binary, stands in. styleFlags are juce::Font's: 0 plain,
    1 bold, 2 italic. */
juce::Font uiFont (float height, int styleFlags);

/** uiFont's choice on a system whose installed typefaces are these. */
juce::Font uiFontAmong (const juce::StringArray& systemTypefaces, float height, int styleFlags);

/** The eight colours shared by the editor's painting code. */
namespace Palette
{
inline const juce::Colour navyLight{0xFF12386E};
inline const juce::Colour accent{0xFF2AA7FF};
inline const juce::Colour outline{0xFF1D3B66};
inline const juce::Colour navyDark{0xFF061430};
inline const juce::Colour gold{0xFFFFCF3F};
inline const juce::Colour white{0xFFFFFFFF};
inline const juce::Colour black{0xFF000000};
inline const juce::Colour frame{0xFF2F5F9E};
} // namespace Palette

/** Colours that recur in several widgets without being palette entries (ARGB). */
constexpr juce::uint32 lightTextArgb = 0xFFCFE3FF;
constexpr juce::uint32 labelBlueArgb = 0xFF8FD0FF;
constexpr juce::uint32 orangeArgb = 0xFFFF7A2A;

/** One colour per pad, in the pad order of drum::padTable (ARGB). */
constexpr std::array<juce::uint32, 12> padColours{
    0xFFFF7A2A, 0xFFFFA94D, 0xFFFFCF3F, 0xFFFF6FA8, 0xFFC77DFF, 0xFF3FD0C0,
    0xFF8FD0FF, 0xFF2FBF8F, 0xFF5FA8FF, 0xFF7FE08A, 0xFFB8C8FF, 0xFFE6DC6A};

/** The colour of a pad; pads outside 0..11 take the nearest end of the table. */
juce::Colour padColour (int pad);

/** Where a rotary knob's parts go in the area (x, y, width, height) JUCE gives it, in pixels. */
struct KnobGeometry
{
    KnobGeometry (int x, int y, int width, int height);

    juce::Point<float> centre;
    float radius;     // half the smaller side of the area less 3 on every side
    float arcRadius;  // middle of the 4.5 wide track
    float knobRadius; // the body, inside the track

    /** The pointer in knob coordinates: origin at the centre, pointing up. */
    juce::Rectangle<float> pointer() const;

    static constexpr float lineWidth = 4.5f;
};

/** The angle from which a knob's value arc starts: the middle of the dial for ranges that
    straddle 0 (whatever angle 0 itself has), else the start of the dial. */
float valueArcStart (const juce::Slider& slider, float rotaryStartAngle, float rotaryEndAngle);

/** Recolours JUCE's stock widgets, fixes their fonts and draws the rotary knobs.
    A label shows the font set on it, if any, else the editor's text font; tooltips are set
    in the UI typeface, in the units of the component that holds the tooltip window. */
class VelmoLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VelmoLookAndFeel();

    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Font getLabelFont (juce::Label&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> pointerPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;
};
