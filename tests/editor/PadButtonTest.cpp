/*
 * Exercises PadButton against a real RumbeloProcessor. It covers note naming, the velocity curve
 * from the press height, note on and off on the processor's keyboard state, and pad selection
 * through the "pad" parameter. It also covers the hit flash and its fade, repaint counting and the
 * painted pixels. The fixture builds pad 0 at 82 x 88, and tests that need another pad construct
 * their own PadButton on the same processor. The flash tests rely on decayFlash returning true
 * while the flash is still fading, so a while loop counts the steps.
 */
#include "WidgetTestSupport.h"

#include "editor/LookAndFeel.h"
#include "editor/PadButton.h"

namespace
{
struct PadButtonTest : ::testing::Test
{
    PadButtonTest() { pad.setSize (82, 88); }

    RumbeloProcessor processor;
    PadButton pad{processor, 0};
};
} // namespace

// MIDI note 60 is C3, which puts 0 at C-2 and 127 at G8. Numbers outside 0..127 give an empty
// string.
TEST (NoteName, UsesSharpsWithMiddleCInOctaveThree)
{
    const std::pair<int, const char*> cases[] = {
        {60, "C3"},
        {0, "C-2"},
        {127, "G8"},
        {36, "C1"},
        {37, "C#1"},
        {56, "G#2"},
        {46, "A#1"},
        {128, ""},
        {-1, ""},
    };

    for (const auto& [note, name] : cases)
        EXPECT_EQ (noteName (note), juce::String (name)) << note;
}

TEST (PadButtonVelocity, FallsLinearlyFromTheTopEdgeAndIsClamped)
{
    struct Case
    {
        int y, height;
        float velocity;
    };
    // Velocity is 1 - 0.65 * y / height, clamped to 0.35..1. For example, y 44 of 88 gives 1 -
    // 0.325 = 0.675, and a negative y such as -20 would exceed 1, so it is held at 1.
    const Case cases[] = {
        {0, 88, 1.0f},
        {44, 88, 0.675f},
        {87, 88, 1.0f - 0.65f * (87.0f / 88.0f)},
        {88, 88, 0.35f},
        {500, 88, 0.35f},
        {-20, 88, 1.0f},
        {1, 0, 0.35f}, // a button 0 or 1 high divides by 1
        {0, 1, 1.0f},
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (PadButton::velocityForPress (c.y, c.height), c.velocity) << c.y << " of " << c.height;
}

TEST_F (PadButtonTest, PressPlaysThePadOnChannelTenAndReleaseEndsIt)
{
    widgettest::NoteRecorder recorder (processor.keyboardState);
    PadButton snare (processor, 2);
    snare.setSize (82, 88);

    // Pad 2 sounds note 38 on channel 10. The press at y 44, halfway down the 88 px button, gives
    // velocity 0.675.
    snare.mouseDown (widgettest::mouseAt (snare, 10.0f, 44.0f));
    EXPECT_TRUE (processor.keyboardState.isNoteOn (10, 38));

    // Released far outside the button: the note still ends.
    snare.mouseUp (widgettest::mouseAt (snare, 900.0f, -300.0f));

    // The recorder must see exactly one note on and one note off, both for note 38 on channel 10.
    // The 0xffff mask then checks that none of the 16 channels still holds note 38.
    ASSERT_EQ (recorder.notes.size(), 2u);
    EXPECT_TRUE (recorder.notes[0].on);
    EXPECT_EQ (recorder.notes[0].channel, 10);
    EXPECT_EQ (recorder.notes[0].note, 38);
    EXPECT_NEAR (recorder.notes[0].velocity, 1.0f - 0.65f * 0.5f, 1.0e-6f);
    EXPECT_FALSE (recorder.notes[1].on);
    EXPECT_EQ (recorder.notes[1].channel, 10);
    EXPECT_EQ (recorder.notes[1].note, 38);
    EXPECT_FALSE (processor.keyboardState.isNoteOnForChannels (0xffff, 38));
}

TEST_F (PadButtonTest, PressSelectsThePadWithoutAGestureEvenWhenAlreadySelected)
{
    PadButton cowbell (processor, 11);
    cowbell.setSize (82, 88);
    auto* padParameter = processor.apvts.getParameter ("pad");
    widgettest::HostRecorder host (processor);

    // Two identical clicks: the second lands on an already selected pad and must still send a
    // value to the host.
    for (int press = 0; press < 2; ++press)
    {
        cowbell.mouseDown (widgettest::mouseAt (cowbell, 5.0f, 5.0f));
        cowbell.mouseUp (widgettest::mouseAt (cowbell, 5.0f, 5.0f));
    }

    EXPECT_EQ (processor.getSelectedPad(), 11);
    // Both changes go to the pad parameter at normalised 1.0, so pad 11 is the parameter's top
    // value.
    ASSERT_EQ (host.changes.size(), 2u);

    for (const auto& [index, value] : host.changes)
    {
        EXPECT_EQ (index, padParameter->getParameterIndex());
        EXPECT_FLOAT_EQ (value, 1.0f);
    }

    // The selection is a plain value change, with no begin or end gesture reported around it.
    EXPECT_EQ (host.gestureBegins, 0);
    EXPECT_EQ (host.gestureEnds, 0);
    EXPECT_FALSE (cowbell.isSelected()); // the editor's timer marks it, not the press
}

TEST_F (PadButtonTest, FlashFadesInTheStatedNumberOfSteps)
{
    // On a dark pad, decayFlash returns false at once.
    EXPECT_FALSE (pad.decayFlash());

    struct Case
    {
        float velocity, start;
        int steps;
    };
    // Full velocity starts the flash at 1 and needs 23 steps to reach 0. Velocity 0 starts it at
    // 0.45 and needs 18 steps. The start is 0.45 + 0.55 * velocity, which is why velocity 0.5
    // gives 0.725 further down.
    for (auto c : {Case{1.0f, 1.0f, 23}, Case{0.0f, 0.45f, 18}})
    {
        pad.showHit (c.velocity);
        EXPECT_FLOAT_EQ (pad.getFlash(), c.start);

        int steps = 0;
        while (pad.decayFlash())
            ++steps;

        EXPECT_EQ (steps, c.steps) << c.velocity;
        // The last step must set the flash to exactly 0, not merely to a small value.
        EXPECT_EQ (pad.getFlash(), 0.0f);
    }

    // A new hit while still lit starts again from the top.
    pad.showHit (1.0f);
    pad.decayFlash();
    pad.showHit (0.5f);
    EXPECT_FLOAT_EQ (pad.getFlash(), 0.725f);
}

TEST_F (PadButtonTest, RepaintsOnlyWhenSomethingChanges)
{
    widgettest::RepaintCounter repaints (pad);

    // Setting the state the pad already has does not repaint; only the change from false to true
    // counts.
    pad.setSelected (false);
    EXPECT_EQ (repaints.count, 0);
    pad.setSelected (true);
    EXPECT_TRUE (pad.isSelected());
    EXPECT_EQ (repaints.count, 1);
    pad.setSelected (true);
    EXPECT_EQ (repaints.count, 1);

    // A dark pad's fade step does nothing; every lit step repaints, the one that cuts to 0 too.
    EXPECT_FALSE (pad.decayFlash());
    EXPECT_EQ (repaints.count, 1);
    pad.showHit (0.0f);
    EXPECT_EQ (repaints.count, 2);
    while (pad.decayFlash())
    {
    }
    // The 18 fade steps of a velocity 0 flash each repaint once, matching the step count in the
    // flash test.
    EXPECT_EQ (repaints.count, 2 + 18);
}

TEST_F (PadButtonTest, PaintsBarOutlineTintAndGlow)
{
    const auto plain = widgettest::paintToImage (pad);

    // Accent bar: x 11, y 7, 60 wide, 4 high, in the pad's own colour.
    EXPECT_TRUE (widgettest::pixelNear (plain, 40, 8, 0xFFFF7A2A));
    EXPECT_TRUE (widgettest::pixelNear (plain, 66, 9, 0xFFFF7A2A));
    EXPECT_FALSE (widgettest::pixelNear (plain, 40, 12, 0xFFFF7A2A, 40));
    // Body gradient starts at navyLight brightened by 0.12 just under the top edge.
    EXPECT_TRUE (widgettest::pixelNear (plain, 40, 2, 0xFF2B4D7D, 4));
    // Outside the rounded corner nothing is drawn.
    EXPECT_EQ (plain.getPixelAt (0, 0).getAlpha(), 0);

    pad.setSelected (true);
    const auto selected = widgettest::paintToImage (pad);
    // The 2 pixel accent outline covers the top two rows, and a tint lies over the body.
    EXPECT_TRUE (widgettest::pixelNear (selected, 40, 0, 0xFF2AA7FF));
    EXPECT_TRUE (widgettest::pixelNear (selected, 40, 1, 0xFF2AA7FF));
    // At (6, 58), the selected image must equal the plain pixel with the translucent accent tint
    // 0x382AA7FF blended over it.
    EXPECT_TRUE (widgettest::pixelNear (selected, 6, 58, widgettest::blend (plain.getPixelAt (6, 58).getARGB(), 0x382AA7FF), 1));

    pad.showHit (1.0f);
    const auto lit = widgettest::paintToImage (pad);
    widgettest::writePng (lit, "pad-selected-flash.png");

    // The glow is the pad colour, strongest at the centre of the tile.
    const auto glowAt = [&] (int x, int y)
    { return lit.getPixelAt (x, y).getRed() - selected.getPixelAt (x, y).getRed(); };
    // The red-channel difference between the flashed and the unflashed image measures the glow.
    // The centre (41, 58) must gain more than the corner point (6, 83), but the corner must still
    // gain some.
    EXPECT_GT (glowAt (41, 58), 60);
    EXPECT_GT (glowAt (41, 58), glowAt (6, 83));
    EXPECT_GT (glowAt (6, 83), 0);

    // The remaining images are only written out; nothing is asserted about them.
    pad.setSelected (false);
    widgettest::writePng (widgettest::paintToImage (pad), "pad-flash.png");
    pad.showHit (0.0f);
    while (pad.decayFlash())
    {
    }
    widgettest::writePng (widgettest::paintToImage (pad), "pad.png");
}

TEST_F (PadButtonTest, CarriesItsTooltip)
{
    EXPECT_EQ (pad.getTooltip(), juce::String::fromUTF8 ("Klick w\xc3\xa4hlt das Pad und schl\xc3\xa4gt es an \xe2\x80\x93 oben laut, unten leise"));
}
