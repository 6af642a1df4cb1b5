#pragma once

#include "processor/RumbeloProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace widgettest
{
/** Paints a component (and its children) into an ARGB image of its own size, over a
    background colour (transparent unless given). */
inline juce::Image paintToImage (juce::Component& component, juce::Colour background = {})
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()),
                       juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (background);
    component.paintEntireComponent (g, false);
    return image;
}

/** Writes a PNG into the current folder (the build folder under ctest) for people to look at. */
inline void writePng (const juce::Image& image, const juce::String& fileName)
{
    auto file = juce::File::getCurrentWorkingDirectory().getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    juce::PNGImageFormat png;
    ASSERT_TRUE (png.writeImageToStream (image, stream));
}

/** True when every channel of the pixel lies within `tolerance` of the expected colour. */
inline ::testing::AssertionResult pixelNear (const juce::Image& image, int x, int y,
                                             juce::uint32 expectedArgb, int tolerance = 0)
{
    const auto actual = image.getPixelAt (x, y);
    const juce::Colour expected (expectedArgb);
    const auto near = [tolerance] (int a, int b)
    { return std::abs (a - b) <= tolerance; };

    if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed()) && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                         << actual.toDisplayString (true) << ", expected "
                                         << expected.toDisplayString (true) << " +-" << tolerance;
}

/** The opaque colour that `over` gives when painted over `under`. */
inline juce::uint32 blend (juce::uint32 under, juce::uint32 over)
{
    return juce::Colour (under).overlaidWith (juce::Colour (over)).getARGB();
}
} // namespace widgettest

namespace widgettest
{
/** Records every note posted into a keyboard state. */
struct NoteRecorder : juce::MidiKeyboardState::Listener
{
    struct Note
    {
        bool on;
        int channel, note;
        float velocity;
    };

    explicit NoteRecorder (juce::MidiKeyboardState& s) :
        state (s) { state.addListener (this); }
    ~NoteRecorder() override { state.removeListener (this); }

    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        notes.push_back ({true, channel, note, velocity});
    }

    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        notes.push_back ({false, channel, note, velocity});
    }

    juce::MidiKeyboardState& state;
    std::vector<Note> notes;
};

/** Counts what the host would hear about the instrument's parameters. */
struct HostRecorder : juce::AudioProcessorListener
{
    explicit HostRecorder (juce::AudioProcessor& p) :
        processor (p) { processor.addListener (this); }
    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back ({index, value});
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestureBegins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gestureEnds; }

    juce::AudioProcessor& processor;
    std::vector<std::pair<int, float>> changes;
    int gestureBegins = 0, gestureEnds = 0;
};

/** A mouse event on `component` at (x, y) in its own coordinates. */
inline juce::MouseEvent mouseAt (juce::Component& component, float x, float y)
{
    const juce::Point<float> position (x, y);
    return {juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys::leftButtonModifier,
            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
            juce::Time::getCurrentTime(), position, juce::Time::getCurrentTime(), 1, false};
}

/** Sets a parameter to a value in its own unit, as the host would. */
inline void setParameter (juce::RangedAudioParameter& parameter, float value)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

/** Counts the repaints a component asks for, through the cache hook that every repaint passes. */
struct RepaintCounter
{
    explicit RepaintCounter (juce::Component& c) :
        component (c)
    {
        component.setVisible (true);
        component.setCachedComponentImage (new Hook (count));
        count = 0; // attaching the hook is itself a repaint
    }

    ~RepaintCounter() { component.setCachedComponentImage (nullptr); }

    struct Hook : juce::CachedComponentImage
    {
        explicit Hook (int& c) :
            counter (c) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return ++counter > 0; }
        bool invalidate (const juce::Rectangle<int>&) override { return ++counter > 0; }
        void releaseResources() override {}
        int& counter;
    };

    juce::Component& component;
    int count = 0;
};
} // namespace widgettest
