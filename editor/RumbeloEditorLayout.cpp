// The editor's frame: the content component that paints background, badge, titles and panel
// frames, and the layout that places every control in the 1100 × 800 design space.
#include "RumbeloEditor.h"

#include <BinaryData.h>

namespace
{
// The width is a float because resized divides the window width by it to get the scale.
constexpr float designWidth = 1100.0f;
constexpr int designHeight = 800;
// The same ARGB value as labelBlueArgb.
const juce::Colour lightBlue (0xFF8FD0FF);

std::unique_ptr<juce::Drawable> makeBadge()
{
    // If the embedded SVG is missing or fails to parse, this returns null, and Content::paint then
    // skips the badge.
    const juce::String svgText = BinaryData::velmobadge_svg == nullptr
                                     ? juce::String()
                                     : juce::String::fromUTF8 (BinaryData::velmobadge_svg, BinaryData::velmobadge_svgSize);

    if (auto xml = juce::parseXML (svgText))
        return juce::Drawable::createFromSVG (*xml);

    return {};
}

// Fits the artwork's 120 × 120 view box, not the bounds of its shapes, into the badge's
// 88 × 88 square: Drawable::drawWithin would fit the wave lines, which run past the view box
// under their clip, and shrink the badge.
void paintBadge (juce::Graphics& g, const juce::Drawable& badge)
{
    // An SVG-built drawable is a composite whose content area is the artwork's view box. Any other
    // drawable falls back to its own bounds.
    const auto* composite = dynamic_cast<const juce::DrawableComposite*> (&badge);
    const auto artwork = composite != nullptr ? composite->getContentArea() : badge.getDrawableBounds();
    const juce::RectanglePlacement placement (juce::RectanglePlacement::centred);
    // Centred placement keeps the aspect ratio. The 120-unit view box lands in the 88-unit square
    // at a scale of about 0.733.
    badge.draw (g, 1.0f, placement.getTransformToFit (artwork, {18.0f, 12.0f, 88.0f, 88.0f}));
}

void paintBackground (juce::Graphics& g, float w, float h)
{
    // A radial gradient centred at the top middle with radius 0.8 h, which is 640 units in the
    // fixed 800-high design. The extra stop at 0.55 darkens the middle band.
    juce::ColourGradient background (Palette::navyLight, w * 0.5f, 0.0f, Palette::navyDark, w * 0.5f, h * 0.8f, true);
    background.addColour (0.55, juce::Colour (0xFF0A2147));
    g.setGradientFill (background);
    g.fillAll();

    // A 3-unit strip across the top, running gold to orange to accent from left to right.
    juce::ColourGradient strip (Palette::gold, 0.0f, 0.0f, Palette::accent, w, 0.0f, false);
    strip.addColour (0.5, juce::Colour (0xFFFF7A2A));
    g.setGradientFill (strip);
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, w, 3.0f));
}

void paintTitles (juce::Graphics& g)
{
    const auto wordmarkFont = uiFont (38.0f, juce::Font::bold).withExtraKerningFactor (-0.01f);
    juce::AttributedString wordmark;
    wordmark.setWordWrap (juce::AttributedString::none);
    wordmark.append ("Velmo ", wordmarkFont, Palette::white);
    wordmark.append ("Soft", wordmarkFont, Palette::accent);
    // Word wrap is off, so the two-coloured wordmark stays on one line in its 260-unit box.
    wordmark.draw (g, {122.0f, 12.0f, 260.0f, 48.0f});

    // The product title is centred over the 330 units from x 122 to 452, with a hairline
    // on each side that never shrinks below 6 units.
    const juce::String title ("RUMBELOS HAVEN");
    const auto titleFont = uiFont (13.5f, juce::Font::bold).withExtraKerningFactor (0.3f);
    // JUCE 7.0.5 has no GlyphArrangement::getStringWidth; the font's own measure sums the
    // same glyph advances, one kerning step per character included.
    const float tw = titleFont.getStringWidthFloat (title);
    // Example: a title 150 units wide gives tx = 212. The left hairline then runs from 122 to 204
    // and the right one from 370 to 452, each ending 8 units from the text. A title wider than 314
    // hits the 6-unit minimum.
    const float tx = 122.0f + (330.0f - tw) * 0.5f;

    g.setColour (juce::Colour (0xFF2F7FC4));
    g.fillRect (juce::Rectangle<float> (122.0f, 68.0f, juce::jmax (tx - 130.0f, 6.0f), 1.0f));
    g.fillRect (juce::Rectangle<float> (tx + tw + 8.0f, 68.0f, juce::jmax (444.0f - tx - tw, 6.0f), 1.0f));

    g.setColour (lightBlue);
    g.setFont (titleFont);
    // This is the baseline position. The hairlines at y 68 run beside the text at about its middle
    // height.
    g.drawSingleLineText (title, juce::roundToInt (tx), 73);

    g.setColour (juce::Colour (0xFFA9BBD6));
    g.setFont (uiFont (12.0f, juce::Font::italic));
    g.drawText (juce::CharPointer_UTF8 ("Analoge Trommelsynthese – zwölf Pads, alles berechnet"),
                juce::Rectangle<int> (122, 78, 380, 18),
                juce::Justification::centredLeft,
                true);
}

void paintPanel (juce::Graphics& g, const RumbeloEditor::Content::Panel& panel)
{
    const auto r = panel.bounds.toFloat();
    // jmax keeps the accent bar and the title box from getting a negative width in panels narrower
    // than 24.
    const float innerWidth = juce::jmax (r.getWidth() - 24.0f, 0.0f);

    g.setColour (Palette::navyDark.withAlpha ((juce::uint8) 0x8C));
    g.fillRoundedRectangle (r, 10.0f);

    g.setColour (Palette::outline);
    // The outline is inset half a unit, so the 1-unit line lies wholly inside the panel's bounds.
    g.drawRoundedRectangle ({r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (r.getWidth() - 1.0f, 0.0f), juce::jmax (r.getHeight() - 1.0f, 0.0f)},
                            10.0f,
                            1.0f);

    g.setColour (panel.accent);
    // A 3-unit accent bar along the top edge, inset 12 on each side.
    g.fillRoundedRectangle ({r.getX() + 12.0f, r.getY() + 1.0f, innerWidth, 3.0f}, 1.5f);

    g.setColour (lightBlue);
    g.setFont (uiFont (12.0f, juce::Font::bold).withExtraKerningFactor (0.25f));
    g.drawText (panel.title, juce::Rectangle<float> (r.getX() + 12.0f, r.getY() + 6.0f, innerWidth, 18.0f), juce::Justification::centredLeft, true);
}
} // namespace

//==============================================================================
RumbeloEditor::Content::Content() :
    badge (makeBadge())
{
}

// Defaulted here, where the Drawable type behind badge is complete.
RumbeloEditor::Content::~Content() = default;

void RumbeloEditor::Content::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Background, badge, titles, then panels. The controls are children of content and paint over
    // all of them.
    paintBackground (g, w, h);

    if (badge != nullptr)
        paintBadge (g, *badge);

    paintTitles (g);

    // panels is empty until the first resized, so no frames are drawn before layout.
    for (const auto& panel : panels)
        paintPanel (g, panel);
}

//==============================================================================
void RumbeloEditor::resized()
{
    // content stays 1100 × 800 in design units, and the whole tree is scaled by the window's
    // width. The aspect constraint makes the height follow: a window 825 wide is scaled by 0.75
    // and is 600 high.
    content.setBounds (0, 0, (int) designWidth, designHeight);
    content.setTransform (juce::AffineTransform::scale ((float) getWidth() / designWidth));

    // The link has empty text and covers the badge and wordmark, so clicking them follows the
    // link.
    homeLink.setBounds (18, 8, 350, 92);
    kitLabel.setBounds (600, 12, 80, 30);
    kitBox.setBounds (690, 12, 392, 30);
    roomLabel.setBounds (600, 50, 80, 24);
    roomSlider.setBounds (690, 50, 170, 24);
    gainLabel.setBounds (866, 50, 96, 24);
    gainSlider.setBounds (968, 50, 114, 24);
    hintLabel.setBounds (440, 80, 642, 22);

    // Twelve pads over the 1068-wide band with gaps of 8: a pitch of 1076 / 12 units.
    const float padPitch = 1076.0f / 12.0f;

    // Pad i starts at 16 + round(i × 89.67). Pad 11 starts at 1002 and ends at 1084, the band's
    // right edge, and the gaps round to about 8.
    for (int i = 0; i < pads.size(); ++i)
        pads[i]->setBounds (16 + juce::roundToInt ((float) i * padPitch), 112, 82, 88);

    display.setBounds (16, 208, 1068, 104);

    using P = drum::PadParam;
    // The six records must exist before layoutPanel writes them by index.
    content.panels.resize (6);
    layoutPanel (0, {16, 322, 349, 156}, &wave1Buttons, {P::pitch, P::pitchEnv, P::pitchDecay, P::oscLevel});
    layoutPanel (1, {375, 322, 349, 156}, &wave2Buttons, {P::detune, P::mix, P::fm, P::ring});
    layoutPanel (2, {734, 322, 350, 156}, &noiseTypeButtons, {P::noise, P::noiseColour, P::noiseDecay, P::click});
    layoutPanel (3, {16, 488, 381, 156}, &filterTypeButtons, {P::cutoff, P::resonance, P::filterEnv, P::filterDecay});

    const juce::Rectangle<int> amp (407, 488, 286, 156);
    // The amplifier panel has three knobs. Its choice row sits beside the "GRUPPE" label instead
    // of spanning the panel, so it is placed by hand below.
    layoutPanel (4, amp, nullptr, {P::attack, P::decay, P::drive});
    groupLabel.setBounds (amp.getX() + 8, amp.getY() + 28, 62, 24);
    groupButtons.setBounds (amp.getX() + 76, amp.getY() + 28, amp.getWidth() - 88, 24);

    const juce::Rectangle<int> out (703, 488, 381, 156);
    layoutPanel (5, out, nullptr, {P::level, P::pan, P::velocity, P::room});
    // Here half is (381 − 24) / 2 = 178, so random gets 178 units and reset gets the remaining
    // 179, filling the 357-unit inner width between them.
    const int half = (out.getWidth() - 24) / 2;
    randomButton.setBounds (out.getX() + 12, out.getY() + 28, half, 24);
    resetButton.setBounds (out.getX() + 12 + half, out.getY() + 28, out.getWidth() - 24 - half, 24);

    keyboard.setBounds (16, 654, 1068, 132);
    // 36 white keys (notes 36 to 96) share the strip's width.
    keyboard.setKeyWidth (1068.0f / 36.0f);
}

// Records the panel for painting, places its optional choice row across the top, and spreads the
// given knobs in equal slots below. panelIndex must be 0..5, matching the six titles, the six
// accents and the six records that resized creates.
void RumbeloEditor::layoutPanel (int panelIndex,
                                 const juce::Rectangle<int>& bounds,
                                 juce::Component* choiceRow,
                                 std::initializer_list<drum::PadParam> knobParams)
{
    // Built from juce::String, not from a brace list of char pointers, which JUCE reads as ASCII.
    static const juce::StringArray panelTitles (juce::Array<juce::String>{"OSZILLATOR 1", "OSZILLATOR 2",
                                                                          juce::String::fromUTF8 ("GERÄUSCH"), "FILTER",
                                                                          juce::String::fromUTF8 ("VERSTÄRKER"), "AUSGANG"});
    // One accent per panel index, in the same order as the titles.
    static const juce::Colour panelAccents[]{juce::Colour (0xFFFF7A2A), Palette::gold, juce::Colour (0xFF8FD0FF),
                                             juce::Colour (0xFFC77DFF), juce::Colour (0xFF7FE08A), Palette::accent};

    content.panels[(size_t) panelIndex] = {bounds, panelTitles[panelIndex], panelAccents[panelIndex]};

    const int x = bounds.getX();
    const int y = bounds.getY();
    const int w = bounds.getWidth();

    if (choiceRow != nullptr)
        choiceRow->setBounds (x + 12, y + 28, w - 24, 24);

    // Example: the amplifier panel's 286 width gives a slot of 278 / 3 ≈ 92.67. The slot edges
    // round to 0, 93, 185 and 278, so knob 1 gets a label at x + 97, 92 wide, and a slider at x +
    // 101, 84 wide.
    const float slot = (float) (w - 8) / (float) knobParams.size();
    int d = 0;

    for (auto param : knobParams)
    {
        // Both edges of each slot come from the same formula, so neighbouring slots share an edge
        // and rounding errors never add up.
        const int left = juce::roundToInt ((float) d * slot);
        const int right = juce::roundToInt ((float) (d + 1) * slot);

        // Each parameter appears once in knobTable, so each search places one knob. The 23
        // parameters passed in resized cover every knob.
        for (auto& knob : knobs)
        {
            if (knob->param == param)
            {
                knob->label.setBounds (x + left + 4, y + 58, right - left, 16);
                knob->slider.setBounds (x + left + 8, y + 74, right - left - 8, 78);
            }
        }

        ++d;
    }
}
