#include "HostPlatform.h"
#include "HostedInstrument.h"
#include "X11ErrorTrap.h"

#include <gtest/gtest.h>

// The editor as a host opens it: JUCE's hosting asks the plug-in's VST3 view for its size,
// gives it an X11 window inside the host's own and lets it paint there. The screen is read
// back from the X server, so the checks see the plug-in's own pixels, not JUCE's host side
// (which paints only black behind the plug-in's window).
namespace
{

constexpr int designWidth = 1100;
constexpr int designHeight = 800;

void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** A host's window around an editor it does not own, at the screen's top left. */
class HostWindow : public juce::DocumentWindow
{
public:
    explicit HostWindow (juce::AudioProcessorEditor& editor) :
        juce::DocumentWindow ("Host", juce::Colours::grey, 0)
    {
        setUsingNativeTitleBar (false);
        setContentNonOwned (&editor, true);
        setTopLeftPosition (0, 0);
        setVisible (true);
    }

    ~HostWindow() override
    {
        clearContentComponent();
    }
};

/** The whole screen, saved to this file in the build folder and read back. */
juce::Image screenshot (const juce::String& fileName)
{
    return hostplatform::screenshot (juce::File::getCurrentWorkingDirectory().getChildFile (fileName));
}

bool isNavy (juce::Colour c)
{
    // The background's gradient runs from 0x12386E over 0x0A2147 to 0x061430.
    return c.getRed() < 0x20 && c.getBlue() >= 0x14 && c.getBlue() <= 0x80 && c.getBlue() > c.getGreen() && c.getBlue() >= c.getRed() + 0x10;
}

bool isBassdrumOrange (juce::Colour c)
{
    const juce::Colour orange (0xFFFF7A2A);
    return std::abs (c.getRed() - orange.getRed()) <= 24 && std::abs (c.getGreen() - orange.getGreen()) <= 24 && std::abs (c.getBlue() - orange.getBlue()) <= 24;
}

bool isKeyWhite (juce::Colour c)
{
    return c.getRed() > 0xE0 && c.getGreen() > 0xE0 && c.getBlue() > 0xE0;
}

bool isBlack (juce::Colour c)
{
    return c.getRed() == 0 && c.getGreen() == 0 && c.getBlue() == 0;
}

/** The share of pixels in this part of the image that pass the test. */
template <typename Test>
double share (const juce::Image& image, juce::Rectangle<int> area, Test test)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    int hits = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            hits += test (pixels.getPixelColour (x, y)) ? 1 : 0;

    return area.isEmpty() ? 0.0 : hits / (double) (area.getWidth() * area.getHeight());
}

/** The screen once the plug-in has painted its background over the editor's area, or
    the last try. Embedding and the first paint take some 200 ms on an idle machine. */
juce::Image screenshotWhenPainted (const juce::String& fileName, const juce::Component& editor)
{
    juce::Image image;

    for (int attempt = 0; attempt < 20; ++attempt)
    {
        pump (250);
        image = screenshot (fileName);

        if (image.isValid() && image.getBounds().contains (editor.getScreenBounds()) && share (image, editor.getScreenBounds(), isNavy) > 0.5)
            break;
    }

    return image;
}

/** Facts about the editor's own drawing, in proportions of its window so that they hold
    at any size: only a plug-in view that follows the host's size puts the keyboard along
    the bottom edge. On an empty or clipped view they fail. */
void expectEditorShowing (const juce::Image& image, juce::Rectangle<int> editorOnScreen)
{
    ASSERT_TRUE (image.isValid());
    ASSERT_TRUE (image.getBounds().contains (editorOnScreen.withRight (editorOnScreen.getRight() + 24))) << editorOnScreen.toString();

    auto part = [editorOnScreen] (float x, float y, float w, float h)
    { return editorOnScreen.getProportion (juce::Rectangle<float> (x, y, w, h)); };

    EXPECT_GT (share (image, editorOnScreen, isNavy), 0.5) << "the dark navy background";
    EXPECT_GT (share (image, part (0.0f, 0.15f, 0.1f, 0.15f), isBassdrumOrange), 0.005) << "the Bassdrum pad's strip";
    EXPECT_EQ (share (image, part (0.1f, 0.15f, 0.9f, 0.15f), isBassdrumOrange), 0.0) << "the other pads' colours";
    EXPECT_GT (share (image, part (0.0f, 0.3f, 1.0f, 0.12f), isBassdrumOrange), 0.005) << "the Bassdrum's waveform";
    EXPECT_GT (share (image, part (0.0f, 0.9f, 1.0f, 0.06f), isKeyWhite), 0.4) << "white keys along the bottom";
    EXPECT_LT (share (image, part (0.0f, 0.0f, 1.0f, 0.8f), isKeyWhite), 0.02) << "no keys above them";

    auto rightOfWindow = editorOnScreen.withX (editorOnScreen.getRight() + 4).withWidth (20);
    EXPECT_EQ (share (image, rightOfWindow, isBlack), 1.0) << "the bare screen beside the window";
}

TEST (HostedEditor, OpensAtDesignSizeShowsAndResizesInProportion)
{
    hosted::X11ErrorTrap xErrors;
    auto instance = hosted::instantiate();
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    // JUCE's hosted view takes the plug-in view's size as soon as it is created.
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (instance->getActiveEditor(), editor.get());
    EXPECT_EQ (editor->getWidth(), designWidth);
    EXPECT_EQ (editor->getHeight(), designHeight);

    {
        HostWindow window (*editor);
        auto shown = screenshotWhenPainted ("hosted-editor.png", *editor);

        EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (designWidth, designHeight));
        expectEditorShowing (shown, editor->getScreenBounds());

        // The host proposes a size; the plug-in's view answers with the nearest one it
        // allows (aspect ratio 1.375, at least 825 × 600) and the host takes that.
        struct Case
        {
            juce::Point<int> asked, granted;
        };

        const Case cases[] = {
            {{825, 600}, {825, 600}},
            {{900, 600}, {825, 600}},
            {{1000, 900}, {1000, 728}},
            {{500, 300}, {825, 600}},
        };

        for (const auto& c : cases)
        {
            editor->setSize (c.asked.x, c.asked.y);
            pump (200);

            EXPECT_EQ (juce::Point<int> (editor->getWidth(), editor->getHeight()), c.granted)
                << "asked for " << c.asked.toString();
            EXPECT_NEAR (editor->getWidth() / 1.375, editor->getHeight(), 1.0);
        }

        hostplatform::repaintAsUncovered (window);
        expectEditorShowing (screenshotWhenPainted ("hosted-editor-825.png", *editor), editor->getScreenBounds());
    }

    editor.reset();
    EXPECT_EQ (instance->getActiveEditor(), nullptr);
    instance.reset();

    EXPECT_TRUE (xErrors.errors().isEmpty()) << xErrors.errors().joinIntoString ("\n");
}

TEST (HostedEditor, ClosesAndOpensAgain)
{
    hosted::X11ErrorTrap xErrors;
    auto instance = hosted::instantiate();
    ASSERT_NE (instance, nullptr);

    for (int cycle = 0; cycle < 2; ++cycle)
    {
        SCOPED_TRACE ("open number " + std::to_string (cycle + 1));
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);

        {
            HostWindow window (*editor);
            expectEditorShowing (screenshotWhenPainted ("hosted-editor-reopened.png", *editor),
                                 editor->getScreenBounds());
        }

        // A host deletes the editor before the instance, and the instance lets it go.
        editor.reset();
        EXPECT_EQ (instance->getActiveEditor(), nullptr);
        pump (100);
    }

    instance.reset();
    EXPECT_TRUE (xErrors.errors().isEmpty()) << xErrors.errors().joinIntoString ("\n");
}

} // namespace
