/*
 * Draws and drives rows of choice buttons. wavePath traces a waveform icon, which WaveButton
 * strokes over the look-and-feel's button background; ChoiceButtons makes one button per label and
 * lays them edge to edge. Clicks go through choiceClicked to the parameter attachment, and
 * parameter changes come back through updateToggleStates to light one button. Until bind is called
 * there is no attachment, so clicks change nothing.
 */
#include "ChoiceButtons.h"

#include "LookAndFeel.h"

#include <cmath>

juce::Path wavePath (int wave, juce::Rectangle<float> area)
{
    constexpr int numPoints = 49; // two cycles
    juce::Path path;

    for (int i = 0; i < numPoints; ++i)
    {
        // u runs from 0 to 1 across the area; p is the fractional part of 2u, so the shape repeats
        // twice. For example, i = 12 gives u = 0.25 and p = 0.5.
        const auto u = (float) i / (float) (numPoints - 1);
        const auto p = 2.0f * u - std::floor (2.0f * u);
        auto v = 0.0f;

        if (wave == 0)
        {
            v = std::sin (6.2831855f * p);
        }
        else if (wave == 1)
        {
            // The quarter-cycle shift starts the triangle at zero and rising, like the sine: p = 0
            // gives q = 0.25 and v = 0, and p = 0.25 gives v = 1.
            const auto q = (p + 0.25f) - std::floor (p + 0.25f);
            v = 1.0f - 4.0f * std::abs (q - 0.5f);
        }
        else if (wave == 2)
        {
            // The half-cycle shift starts the sawtooth at zero (p = 0 gives v = 0); it climbs to 1
            // at p = 0.5 and drops to -1.
            const auto q = (p + 0.5f) - std::floor (p + 0.5f);
            v = 2.0f * q - 1.0f;
        }
        else if (wave == 3)
        {
            v = p < 0.5f ? 1.0f : -1.0f;
        }

        // v = 1 lands on the top edge of the area and v = -1 on the bottom edge.
        const juce::Point<float> point (area.getX() + area.getWidth() * u,
                                        (area.getY() + area.getHeight() / 2.0f) - area.getHeight() * v * 0.5f);

        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    return path;
}

//==============================================================================
WaveButton::WaveButton (int waveToDraw) :
    wave (waveToDraw)
{
}

WaveButton::~WaveButton() = default;

juce::Rectangle<float> WaveButton::iconArea (int w, int h)
{
    const auto fw = (float) w;
    const auto fh = (float) h;
    // For a 50 x 20 button this gives x 13, y 6, width 24 and height 8.
    return {0.26f * fw, 0.3f * fh, juce::jmax (0.0f, fw - 0.52f * fw), juce::jmax (0.0f, fh - 0.6f * fh)};
}

void WaveButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto on = getToggleState();
    getLookAndFeel().drawButtonBackground (g, *this,
                                           findColour (on ? buttonOnColourId : buttonColourId),
                                           shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    g.setColour (on ? Palette::white : juce::Colour (lightTextArgb));
    g.strokePath (wavePath (wave, iconArea (getWidth(), getHeight())),
                  juce::PathStrokeType (1.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
}

//==============================================================================
ChoiceButtons::ChoiceButtons (const juce::StringArray& labels, const juce::StringArray& tooltips, bool waveIcons)
{
    const auto n = labels.size();

    for (int i = 0; i < n; ++i)
    {
        juce::Button* button = waveIcons ? static_cast<juce::Button*> (new WaveButton (i))
                                         : new juce::TextButton (labels[i]);
        buttons.add (button);
        button->setTooltip (i < tooltips.size() ? tooltips[i] : labels[i]);

        // With three buttons, button 0 joins on its right, button 1 on both sides, and button 2 on
        // its left.
        int edges = 0;
        if (i > 0)
            edges |= juce::Button::ConnectedOnLeft;
        if (i < n - 1)
            edges |= juce::Button::ConnectedOnRight;
        button->setConnectedEdges (edges);

        button->onClick = [this, i]
        { choiceClicked (i); };
        addAndMakeVisible (button);
    }
}

ChoiceButtons::~ChoiceButtons() = default;

void ChoiceButtons::bind (juce::RangedAudioParameter& parameter)
{
    // Stop following the old parameter before following the new one.
    attachment.reset();
    // The callback runs on every parameter change and lights the matching button.
    attachment = std::make_unique<juce::ParameterAttachment> (parameter,
                                                              [this] (float value)
                                                              { updateToggleStates (value); });
    // Pushes the parameter's current value through the callback at once, so the right button is
    // lit before any change arrives.
    attachment->sendInitialUpdate();
}

void ChoiceButtons::choiceClicked (int index)
{
    if (attachment != nullptr)
        attachment->setValueAsCompleteGesture ((float) index);
}

void ChoiceButtons::updateToggleStates (float value)
{
    // The value is rounded, so 1.6 lights button 2; a value outside 0 to n-1 lights none.
    const auto lit = juce::roundToInt (value);

    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setToggleState (i == lit, juce::dontSendNotification);
}

void ChoiceButtons::resized()
{
    const auto n = buttons.size();
    // jmax guards the division when there are no buttons.
    const auto step = (float) getWidth() / (float) juce::jmax (n, 1);

    for (int i = 0; i < n; ++i)
    {
        // Both edges are rounded from the same step, so neighbours share an edge with no gap. At
        // width 100 with three buttons the spans are 0-33, 33-67 and 67-100.
        const auto left = juce::roundToInt ((float) i * step);
        const auto right = juce::roundToInt ((float) (i + 1) * step);
        buttons[i]->setBounds (left, 0, right - left, getHeight());
    }
}
