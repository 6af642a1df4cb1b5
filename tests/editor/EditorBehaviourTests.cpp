#include "EditorFixture.h"

using P = drum::PadParam;

namespace
{
/** Ticks until the flash is cut to 0 and returns how many ticks that took. */
template <typename Flash>
int ticksUntilDark (std::function<void()> tick, Flash flash)
{
    for (int n = 1; n <= 100; ++n)
    {
        tick();

        if (flash() == 0.0f)
            return n;
    }

    return -1;
}
} // namespace

//==============================================================================
TEST_F (EditorTest, HitsBeforeTheEditorOpenedDoNotFlash)
{
    editor.reset();
    reportHit (3, 1.0f);
    reportHit (3, 1.0f);
    openEditor();
    tick();

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (ui().pad (i).getFlash(), 0.0f) << i;
}

TEST_F (EditorTest, SeveralHitsBetweenTicksGiveOneFlashWithTheLatestVelocity)
{
    reportHit (5, 1.0f);
    reportHit (5, 0.2f);
    reportHit (5, 0.5f);
    tick();
    EXPECT_EQ (ui().pad (5).getFlash(), 0.5f * 0.55f + 0.45f);

    // The next tick without a new hit decays it, it does not count the two other hits.
    tick();
    EXPECT_EQ (ui().pad (5).getFlash(), (0.5f * 0.55f + 0.45f) * 0.84f);

    for (int i = 0; i < 12; ++i)
    {
        if (i != 5)
        {
            EXPECT_EQ (ui().pad (i).getFlash(), 0.0f) << i;
        }
    }
}

TEST_F (EditorTest, PadFlashDecaysToDarkAfterAFixedNumberOfTicks)
{
    struct Case
    {
        float velocity;
        int ticksToDark;
    };

    // Full velocity lights the pad fully and is dark on the 23rd tick after the hit;
    // the softest MIDI velocity gives about 0.454 and is dark on the 18th.
    for (const auto c : {Case{1.0f, 23}, Case{1.0f / 127.0f, 18}})
    {
        SCOPED_TRACE (c.velocity);
        reportHit (2, c.velocity);
        tick();
        EXPECT_EQ (ui().pad (2).getFlash(), c.velocity * 0.55f + 0.45f);

        EXPECT_EQ (ticksUntilDark ([this]
                                   { tick(); },
                                   [this]
                                   { return ui().pad (2).getFlash(); }),
                   c.ticksToDark);
    }
}

TEST_F (EditorTest, ANewHitRelightsAFadingPad)
{
    reportHit (0, 0.0f);
    tick();
    tick();
    ASSERT_LT (ui().pad (0).getFlash(), 0.45f);

    reportHit (0, 1.0f);
    tick();
    EXPECT_EQ (ui().pad (0).getFlash(), 1.0f);
}

TEST_F (EditorTest, DisplayFlashesOnlyForTheSelectedPad)
{
    selectPad (4);
    tick();

    reportHit (9, 1.0f);
    tick();
    EXPECT_EQ (ui().display().getFlash(), 0.0f);

    // The hit tick sets the display's flash to 1 and decays it in the same tick.
    reportHit (4, 0.1f);
    tick();
    EXPECT_EQ (ui().display().getFlash(), 0.85f);
    EXPECT_EQ (ticksUntilDark ([this]
                               { tick(); },
                               [this]
                               { return ui().display().getFlash(); }),
               24);
}

TEST_F (EditorTest, HitsFromMidiReachThePadsThroughTheProcessor)
{
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (10, 38, 1.0f), 0);
    processor->processBlock (buffer, midi);
    tick();

    EXPECT_EQ (ui().pad (2).getFlash(), 1.0f);
    EXPECT_EQ (ui().pad (0).getFlash(), 0.0f);
}

//==============================================================================
TEST_F (EditorTest, OutsideChangeOfPadIsFollowedWithinOneTick)
{
    setPadValue (6, P::pitch, 333.0f);
    setPadValue (6, P::wave1, 3.0f);
    setPadValue (6, P::group, 2.0f);
    setPadValue (0, P::wave1, 1.0f);

    selectPad (6);
    tick();

    EXPECT_EQ (ui().selectedPad(), 6);
    EXPECT_EQ (ui().display().getLastPad(), 6);

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (ui().pad (i).isSelected(), i == 6) << i;

    // Every knob shows pad 6 and writes to pad 6 only.
    for (auto& knob : ui().knobs())
        EXPECT_EQ ((float) knob->slider.getValue(), padValue (6, knob->param)) << drum::padParamIds[(int) knob->param];

    auto& pitch = ui().knob (P::pitch).slider;
    EXPECT_EQ ((float) pitch.getValue(), 333.0f);
    const float pad0Pitch = padValue (0, P::pitch);
    pitch.setValue (500.0, juce::sendNotificationSync);
    EXPECT_NEAR (padValue (6, P::pitch), 500.0f, 0.5f);
    EXPECT_EQ (padValue (0, P::pitch), pad0Pitch);

    // The rows light pad 6's choices and click into pad 6's parameters.
    EXPECT_TRUE (ui().wave1Buttons().getButton (3)->getToggleState());
    EXPECT_FALSE (ui().wave1Buttons().getButton (1)->getToggleState());
    EXPECT_TRUE (ui().groupButtons().getButton (2)->getToggleState());

    ui().filterTypeButtons().choiceClicked (2);
    EXPECT_EQ (padValue (6, P::filterType), 2.0f);
    EXPECT_EQ (padValue (0, P::filterType), processor->readPadSound (0).filterType);
}

TEST_F (EditorTest, RowsAndKnobsKeepFollowingTheShownPad)
{
    selectPad (3);
    tick();

    setPadValue (3, P::noiseType, 1.0f);
    setPadValue (3, P::decay, 1.5f);
    EXPECT_TRUE (ui().noiseTypeButtons().getButton (1)->getToggleState());
    EXPECT_NEAR (ui().knob (P::decay).slider.getValue(), 1.5, 1.0e-3);

    // A change of another pad leaves the shown controls alone.
    setPadValue (4, P::noiseType, 2.0f);
    EXPECT_TRUE (ui().noiseTypeButtons().getButton (1)->getToggleState());
}

TEST_F (EditorTest, DisplayRendersAnEditedSoundOnTheNextTick)
{
    selectPad (0);
    tick();
    setPadValue (0, P::attack, 0.0f);
    setPadValue (0, P::decay, 0.2f);
    tick();
    const float shortHit = ui().display().getLengthSeconds();

    setPadValue (0, P::decay, 1.5f);
    EXPECT_EQ (ui().display().getLengthSeconds(), shortHit);
    tick();
    EXPECT_GT (ui().display().getLengthSeconds(), shortHit);
}
