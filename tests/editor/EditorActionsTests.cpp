/*
 * Tests what the editor's actions do to the processor: choosing a kit in the kit box, the random
 * and reset buttons, and merely opening the editor. Each test changes pads or kits through the
 * processor, runs the editor's tick or clicks a control, and then compares pad sounds with a fresh
 * reference processor or with copies taken earlier. Kit box item IDs are the kit index plus one,
 * so kit 2 shows as ID 3. NoteRecorder listens on the processor's keyboard state to catch the
 * preview note that an action plays.
 */
#include "EditorFixture.h"

#include "processor/FactoryKits.h"

using P = drum::PadParam;

namespace
{
/** Collects the notes the editor posts into the keyboard state. */
struct NoteRecorder : juce::MidiKeyboardState::Listener
{
    // A note-on or note-off event stored in the order it arrived, so tests can check the sequence
    // as well as the values.
    struct Note
    {
        bool on;
        int channel, note;
        float velocity;
    };

    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note,
                       float velocity) override
    {
        notes.push_back ({true, channel, note, velocity});
    }

    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note,
                        float velocity) override
    {
        notes.push_back ({false, channel, note, velocity});
    }

    std::vector<Note> notes;
};
} // namespace

TEST_F (EditorTest, ProgramChangeFromTheHostShowsInTheKitBoxWithoutReloading)
{
    // Program 2 is kit 2, which is why ID 3 is expected below. The pad edit made after the change
    // must survive the tick, which shows the tick only updates the box and does not load the kit
    // again.
    processor->setCurrentProgram (2);
    setPadValue (0, P::pitch, 77.0f);
    tick();

    EXPECT_EQ (ui().kitBox().getSelectedId(), 3);
    EXPECT_EQ (processor->getCurrentKit(), 2);
    EXPECT_NEAR (padValue (0, P::pitch), 77.0f, 0.5f);
}

TEST_F (EditorTest, ChoosingTheLoadedKitKeepsEditedPads)
{
    // The host loaded kit 2 since the last tick, so the box still shows kit 0;
    // choosing kit 2 now must not load it a second time over the edit.
    processor->loadKit (2);
    setPadValue (1, P::pitch, 77.0f);
    // ID 3 is kit 2, the kit already loaded. Choosing it must leave the edit to pad 1 in place.
    ui().kitBox().setSelectedId (3, juce::sendNotificationSync);
    EXPECT_NEAR (padValue (1, P::pitch), 77.0f, 0.5f);

    // No selection at all does nothing either.
    ui().kitBox().setSelectedId (0, juce::dontSendNotification);
    // With ID 0 nothing is selected, so calling the handler directly must neither load a kit nor
    // change the current one.
    ui().kitBoxChanged();
    EXPECT_NEAR (padValue (1, P::pitch), 77.0f, 0.5f);
    EXPECT_EQ (processor->getCurrentKit(), 2);
}

TEST_F (EditorTest, ChoosingAnotherKitLoadsIt)
{
    setPadValue (1, P::pitch, 77.0f);
    // ID 4 loads kit 3. All 12 pads must then match a fresh processor with kit 3 loaded, including
    // pad 1, whose edit is overwritten.
    ui().kitBox().setSelectedId (4, juce::sendNotificationSync);

    EXPECT_EQ (processor->getCurrentKit(), 3);
    RumbeloProcessor reference;
    reference.loadKit (3);

    for (int pad = 0; pad < 12; ++pad)
        EXPECT_TRUE (processor->readPadSound (pad) == reference.readPadSound (pad))
            << pad;
}

//==============================================================================
TEST_F (EditorTest, RandomActsOnTheSelectedPadOnlyAndPlaysIt)
{
    selectPad (4);
    tick();

    std::vector<drum::PadSound> before;

    for (int pad = 0; pad < 12; ++pad)
        before.push_back (processor->readPadSound (pad));

    NoteRecorder recorder;
    processor->keyboardState.addListener (&recorder);
    // The listener is removed right after the click, so only the notes from this action are
    // recorded.
    ui().randomButton().onClick();
    processor->keyboardState.removeListener (&recorder);

    // Every pad except pad 4 must compare equal to its copy taken before the click, and pad 4 must
    // differ.
    for (int pad = 0; pad < 12; ++pad)
        EXPECT_EQ (processor->readPadSound (pad) == before[(size_t) pad], pad != 4)
            << pad;

    // Exactly a note-on and then a note-off for note 40 on channel 10, the note this test expects
    // for pad 4, with a note-on velocity of 0.9.
    ASSERT_EQ (recorder.notes.size(), 2u);
    EXPECT_TRUE (recorder.notes[0].on);
    EXPECT_EQ (recorder.notes[0].channel, 10);
    EXPECT_EQ (recorder.notes[0].note, 40);
    EXPECT_EQ (recorder.notes[0].velocity, 0.9f);
    EXPECT_FALSE (recorder.notes[1].on);
    EXPECT_EQ (recorder.notes[1].channel, 10);
    EXPECT_EQ (recorder.notes[1].note, 40);

    // The knobs are bound, so they show the new sound at once.
    EXPECT_EQ ((float) ui().knob (P::pitch).slider.getValue(),
               padValue (4, P::pitch));
}

TEST_F (EditorTest, ResetRestoresTheSelectedPadToTheLoadedKit)
{
    processor->loadKit (1);
    selectPad (6);
    tick();

    setPadValue (6, P::cutoff, 200.0f);
    setPadValue (6, P::wave1, 3.0f);
    setPadValue (2, P::cutoff, 200.0f);
    const auto editedPad2 = processor->readPadSound (2);

    // Only pad 6 is selected. Pad 2 keeps its edit and the current kit stays 1.
    ui().resetButton().onClick();

    RumbeloProcessor reference;
    reference.loadKit (1);
    EXPECT_TRUE (processor->readPadSound (6) == reference.readPadSound (6));
    EXPECT_TRUE (processor->readPadSound (2) == editedPad2);
    EXPECT_EQ (processor->getCurrentKit(), 1);
}

TEST (EditorOpening, ChangesNoParameterAndLoadsNoKit)
{
    RumbeloProcessor processor;
    processor.loadKit (3);
    // The "pad" parameter has 12 steps, 0 to 11, so a normalised 7/11 selects pad 7, which the
    // editor must show once it opens.
    processor.apvts.getParameter ("pad")->setValueNotifyingHost (7.0f / 11.0f);
    processor.apvts.getParameter (drum::padParameterId (7, P::pitch))
        ->setValueNotifyingHost (0.123f);

    std::vector<float> before;

    for (auto* parameter : processor.getParameters())
        before.push_back (parameter->getValue());

    {
        // Scoped so that the editor is destroyed before the parameters are compared: neither
        // building nor tearing it down may change a value.
        RumbeloEditor editor (processor);
        RumbeloEditorInspector ui{editor};
        EXPECT_EQ (ui.selectedPad(), 7);
        EXPECT_EQ (ui.kitBox().getSelectedId(), 4);
        EXPECT_TRUE (ui.pad (7).isSelected());
    }

    const auto parameters = processor.getParameters();
    ASSERT_EQ ((size_t) parameters.size(), before.size());

    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ (parameters[(int) i]->getValue(), before[i])
            << parameters[(int) i]->getName (64);

    EXPECT_EQ (processor.getCurrentKit(), 3);
}
