#pragma once

#include "../processor/RumbeloProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** A duration as shown to the user: "250 ms" below one second, "1,20 s" from one second on. */
juce::String formatLength (float seconds);

/** Draws the selected pad's hit: rendered offline with a voice of its own, reduced to
    columns, shown as a waveform with oscillator 1's pitch curve, its length and peak. */
class SoundDisplay : public juce::Component
{
public:
    explicit SoundDisplay (RumbeloProcessor& processor);
    ~SoundDisplay() override;

    /** Renders the selected pad again if the pad or its sound changed; true if it did. */
    bool refresh();

    /** Lights the frame in the pad's colour (the selected pad was hit). */
    void showHit();

    /** One 33 ms step of the frame's fade; false (and no repaint) when it is already dark. */
    bool decayFlash();

    void paint (juce::Graphics& g) override;

    static constexpr int numColumns = 520;
    static constexpr int renderRate = 32000; // Hz
    static constexpr int maxSamples = 96000; // 3 s at renderRate
    static constexpr uint32_t noiseSeed = 0x51F15E;

    int getLastPad() const noexcept { return lastPad; }
    float getLengthSeconds() const noexcept { return lengthSeconds; }
    float getPeak() const noexcept { return peak; }
    float getFlash() const noexcept { return flash; }
    const std::vector<float>& getColumnMin() const noexcept { return columnMin; }
    const std::vector<float>& getColumnMax() const noexcept { return columnMax; }
    const std::vector<float>& getColumnPitch() const noexcept { return columnPitch; }

    /** The heading: pad name and note, e.g. "Bassdrum  ·  C1 (36)"; empty before the first render. */
    juce::String titleText() const;

    /** Kit, length, peak and, when oscillator 1 sounds, its pitch; empty before the first render. */
    juce::String infoText() const;

    /** The peak as shown in the info line, e.g. "-6,0" (dB, never below -60). */
    static juce::String formatPeak (float peak);

    /** The spacing of the time grid's lines for a hit of that length, in seconds. */
    static float gridStep (float lengthSeconds);

private:
    // The layers of paint() over the plot rectangle p, in painting order.
    void paintGrid (juce::Graphics& g, juce::Rectangle<float> p) const;
    void paintWaveform (juce::Graphics& g, juce::Rectangle<float> p, juce::Colour colour) const;
    void paintPitchCurve (juce::Graphics& g, juce::Rectangle<float> p) const;
    void paintTexts (juce::Graphics& g, juce::Rectangle<float> p) const;

    RumbeloProcessor& processor;
    int lastPad = -1;
    drum::PadSound lastSound;
    std::vector<float> columnMin, columnMax, columnPitch;
    float lengthSeconds = 0.0f;
    float peak = 0.0f;
    float flash = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SoundDisplay)
};
