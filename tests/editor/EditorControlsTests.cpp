/*
 * Checks the editor's controls as a user would meet them: each knob's caption, tooltip, text box
 * and dial; the labels and tooltips of the choice rows; the global labels, sliders and buttons;
 * the kit list; and the keyboard strip's range and colours. It also tests that the room and gain
 * sliders are bound to their parameters in both directions, and that the editor's timer runs. Each
 * check reads the controls through the fixture's inspector after the editor has been built.
 */
#include "EditorFixture.h"

using P = drum::PadParam;

namespace
{
// The expected texts contain non-ASCII letters. juce::String built from a plain char pointer
// treats the bytes as ASCII, so they are decoded as UTF-8 here instead.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

// Collects the tooltips in button order, so a comparison also catches buttons that are swapped.
juce::StringArray tooltipsOf (ChoiceButtons& row)
{
    juce::StringArray tips;

    for (int i = 0; i < row.getNumButtons(); ++i)
        tips.add (row.getButton (i)->getTooltip());

    return tips;
}
} // namespace

TEST_F (EditorTest, KnobsFollowTheTableWithCaptionsTooltipsAndDial)
{
    struct Row
    {
        P param;
        const char* label;
        const char* tooltip;
    };

    const Row rows[] = {
        {P::pitch, "Tonhöhe", "Grundton von Oszillator 1"},
        {P::pitchEnv, "Hülle", "Um wie viele Halbtöne der Ton beim Anschlag höher startet – der typische Bassdrum-Plopp"},
        {P::pitchDecay, "Abfall", "Wie schnell die Tonhöhe auf den Grundton fällt"},
        {P::oscLevel, "Pegel", "Lautstaerke der beiden Oszillatoren"},
        {P::detune, "Verstimmung", "Abstand von Oszillator 2 zu Oszillator 1 in Halbtönen"},
        {P::mix, "Mix", "Verhältnis Oszillator 1 zu Oszillator 2"},
        {P::fm, "FM", "Oszillator 2 moduliert die Phase von Oszillator 1: von glockig bis metallisch"},
        {P::ring, "Ring", "Ringmodulation der beiden Oszillatoren: unharmonisch, blechern"},
        {P::noise, "Menge", "Lautstärke des Geräuschs"},
        {P::noiseColour, "Farbe", "Links dunkel, rechts hell. Bei Metall die Tonlage, bei Knistern die Dichte."},
        {P::noiseDecay, "Abfall", "Ausklingzeit des Geräuschs, unabhängig vom Ton – z. B. der Teppich der Snare"},
        {P::click, "Klick", "Kurzer Impuls beim Anschlag, damit der Schlag durchsetzt"},
        {P::cutoff, "Cutoff", "Grenzfrequenz des Filters"},
        {P::resonance, "Resonanz", "Betonung an der Grenzfrequenz – weit aufgedreht pfeift das Filter"},
        {P::filterEnv, "Hülle", "Wie weit das Filter beim Anschlag auf- (rechts) oder zugeht (links)"},
        {P::filterDecay, "Abfall", "Wie schnell die Filterhülle zurückgeht"},
        {P::attack, "Anstieg", "Einschwingzeit – bei Trommeln meist 0"},
        {P::decay, "Abfall", "Ausklingzeit des Tons"},
        {P::drive, "Verzerrung", "Sättigung bis Zerstörung – macht den Klang dichter und länger"},
        {P::level, "Pegel", "Lautstärke des Pads"},
        {P::pan, "Panorama", "Links oder rechts im Stereobild"},
        {P::velocity, "Anschlag", "Wie stark die Anschlagstärke die Lautstärke ändert"},
        {P::room, "Raum", "Wie viel dieses Pad in den gemeinsamen Raum schickt"},
    };

    auto& knobs = ui().knobs();
    // Asserted rather than expected, so that a size mismatch stops the test before the loop
    // indexes rows out of range.
    ASSERT_EQ (knobs.size(), std::size (rows));

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& knob = *knobs[i];
        SCOPED_TRACE (rows[i].label);
        EXPECT_EQ (knob.param, rows[i].param);
        EXPECT_EQ (knob.label.getText(), utf8 (rows[i].label));
        EXPECT_EQ (knob.slider.getTooltip(), utf8 (rows[i].tooltip));
        EXPECT_EQ (knob.label.getJustificationType(), juce::Justification (juce::Justification::centred));
        EXPECT_EQ (knob.slider.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (knob.slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_TRUE (knob.slider.isTextBoxEditable());
        EXPECT_EQ (knob.slider.getTextBoxWidth(), 84);
        EXPECT_EQ (knob.slider.getTextBoxHeight(), 18);

        const auto dial = knob.slider.getRotaryParameters();
        // The dial runs from 5π/4 to 11π/4, a sweep of 3π/2 (270°), which leaves a gap of π/2 at
        // the bottom. With stopAtEnd set, dragging stops at either end instead of wrapping.
        EXPECT_EQ (dial.startAngleRadians, 3.9269910f);
        EXPECT_EQ (dial.endAngleRadians, 8.6393805f);
        EXPECT_TRUE (dial.stopAtEnd);
    }
}

TEST_F (EditorTest, ChoiceRowsCarryTheirLabelsAndTooltips)
{
    const auto waves = juce::StringArray{"Sinus", "Dreieck", utf8 ("Sägezahn"), "Rechteck"};

    EXPECT_EQ (tooltipsOf (ui().wave1Buttons()),
               (juce::StringArray{"Sinus: rund und tief, die klassische Bassdrum",
                                  "Dreieck: etwas heller, gut fuer Snare-Felle und Toms",
                                  utf8 ("Sägezahn: scharf und obertonreich"),
                                  utf8 ("Rechteck: hohl und hart, für Kuhglocke und Zaps")}));

    // No tooltip list for the second oscillator: each button explains itself by its label.
    EXPECT_EQ (tooltipsOf (ui().wave2Buttons()), waves);

    EXPECT_EQ (tooltipsOf (ui().noiseTypeButtons()),
               (juce::StringArray{utf8 ("Weißes Rauschen, mit der Farbe dunkler oder heller"),
                                  utf8 ("Sechs schräg gestimmte Rechtecke: HiHats und Becken. Die Farbe verschiebt die Tonhöhe."),
                                  utf8 ("Einzelne Knackser, mit der Farbe dichter oder dünner"),
                                  utf8 ("Mehrere schnelle Rauschstöße hintereinander, wie Händeklatschen")}));

    EXPECT_EQ (tooltipsOf (ui().filterTypeButtons()),
               (juce::StringArray{utf8 ("Lässt die Tiefen durch"), "Nur ein Band um den Cutoff", "Nimmt die Tiefen weg"}));

    // Group "Aus" means no choke group. The three groups share one explanation, and only the first
    // adds an example.
    EXPECT_EQ (tooltipsOf (ui().groupButtons()),
               (juce::StringArray{"Keine Sperrgruppe",
                                  "Pads derselben Gruppe schneiden sich gegenseitig ab (z. B. HiHat zu und offen)",
                                  "Pads derselben Gruppe schneiden sich gegenseitig ab",
                                  "Pads derselben Gruppe schneiden sich gegenseitig ab"}));

    auto buttonTexts = [] (ChoiceButtons& row)
    {
        juce::StringArray texts;

        for (int i = 0; i < row.getNumButtons(); ++i)
            texts.add (row.getButton (i)->getButtonText());

        return texts;
    };

    EXPECT_EQ (buttonTexts (ui().noiseTypeButtons()), (juce::StringArray{utf8 ("Weiß"), "Metall", "Knistern", "Klatschen"}));
    EXPECT_EQ (buttonTexts (ui().filterTypeButtons()), (juce::StringArray{"Tiefpass", "Bandpass", "Hochpass"}));
    EXPECT_EQ (buttonTexts (ui().groupButtons()), (juce::StringArray{"Aus", "A", "B", "C"}));

    // The wave rows draw pictures, not words.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (ui().wave1Buttons().getButton (i)->getButtonText().isEmpty());
}

TEST_F (EditorTest, GlobalControlsHaveTheirTextsAndTooltips)
{
    EXPECT_EQ (ui().kitLabel().getText(), "KIT");
    EXPECT_EQ (ui().roomLabel().getText(), "RAUM");
    EXPECT_EQ (ui().gainLabel().getText(), utf8 ("LAUTSTÄRKE"));
    EXPECT_EQ (ui().groupLabel().getText(), "GRUPPE");

    // Every one of the five labels, including the hint, is right-justified, so each sits against
    // the control that follows it.
    for (auto* label : {&ui().kitLabel(), &ui().roomLabel(), &ui().gainLabel(), &ui().groupLabel(), &ui().hintLabel()})
        EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::centredRight));

    EXPECT_EQ (ui().hintLabel().getText(),
               utf8 ("Pads nach General MIDI ab C1  ·  C3 bis C6 spielt das gewählte Pad chromatisch, C4 = Grundton"));
    EXPECT_EQ (ui().hintLabel().findColour (juce::Label::textColourId), juce::Colour (0xFFA9BBD6));

    EXPECT_EQ (ui().kitBox().getTooltip(), utf8 ("Werkskit laden. Überschreibt die Klänge aller zwölf Pads."));
    EXPECT_EQ (ui().roomSlider().getTooltip(),
               utf8 ("Größe des gemeinsamen Raums. Wie viel jedes Pad hineinschickt, stellt „Raum“ im Ausgang ein."));
    EXPECT_EQ (ui().gainSlider().getTooltip(), "Ausgangspegel");
    EXPECT_EQ (ui().roomSlider().getSliderStyle(), juce::Slider::LinearBar);
    EXPECT_EQ (ui().gainSlider().getSliderStyle(), juce::Slider::LinearBar);

    EXPECT_EQ (ui().randomButton().getButtonText(), "Zufall");
    EXPECT_EQ (ui().randomButton().getName(), "Zufall");
    EXPECT_EQ (ui().resetButton().getButtonText(), utf8 ("Zurücksetzen"));
    EXPECT_EQ (ui().resetButton().getName(), utf8 ("Zurücksetzen"));
    EXPECT_EQ (ui().randomButton().getTooltip(),
               utf8 ("Würfelt einen neuen Klang für das gewählte Pad. Pegel, Panorama und Raum bleiben."));
    EXPECT_EQ (ui().resetButton().getTooltip(), utf8 ("Setzt das gewählte Pad auf den Klang des geladenen Kits zurück"));
    // The two buttons are drawn as one joined pair: the random button's right edge meets the reset
    // button's left edge.
    EXPECT_EQ (ui().randomButton().getConnectedEdgeFlags(), juce::Button::ConnectedOnRight);
    EXPECT_EQ (ui().resetButton().getConnectedEdgeFlags(), juce::Button::ConnectedOnLeft);

    const juce::String home (RUMBELO_HOME_PAGE);
    EXPECT_EQ (ui().homeLink().getURL().toString (false), home);
    EXPECT_TRUE (ui().homeLink().getButtonText().isEmpty());
    EXPECT_EQ (ui().homeLink().getTitle(), "Velmo Soft Website");
    EXPECT_TRUE (home.startsWith ("https://"));
    EXPECT_EQ (ui().homeLink().getTooltip(), home.substring (8));
}

TEST_F (EditorTest, KitBoxListsTheFiveFactoryKits)
{
    auto& box = ui().kitBox();
    ASSERT_EQ (box.getNumItems(), 5);
    const char* names[]{"Analog-Klassik", "Techno", "Industrie", "Weltraum", "Grundklang"};

    for (int k = 0; k < 5; ++k)
    {
        // Item IDs start at 1, because a JUCE combo box uses ID 0 for no selection, so kit k has
        // ID k + 1.
        EXPECT_EQ (box.getItemId (k), k + 1);
        EXPECT_EQ (box.getItemText (k), names[k]);
    }

    EXPECT_EQ (box.getSelectedId(), processor->getCurrentKit() + 1);
}

TEST_F (EditorTest, GlobalSlidersAreBoundToRoomSizeAndGain)
{
    struct Case
    {
        juce::Slider& slider;
        const char* parameterId;
    };

    // Each slider is tested both ways. Setting the parameter to 0.25 normalised must move the
    // slider to the matching plain value. Setting the slider to the plain value for 0.75 must
    // bring the parameter back to 0.75, and the slider's text must then equal the parameter's own
    // text.
    for (auto c : {Case{ui().roomSlider(), "roomSize"}, Case{ui().gainSlider(), "gain"}})
    {
        SCOPED_TRACE (c.parameterId);
        auto* parameter = processor->apvts.getParameter (c.parameterId);
        ASSERT_NE (parameter, nullptr);
        const auto range = parameter->getNormalisableRange();

        EXPECT_EQ (c.slider.getMinimum(), range.start);
        EXPECT_EQ (c.slider.getMaximum(), range.end);

        parameter->setValueNotifyingHost (0.25f);
        EXPECT_EQ ((float) c.slider.getValue(), parameter->convertFrom0to1 (0.25f));

        c.slider.setValue (range.convertFrom0to1 (0.75f), juce::sendNotificationSync);
        EXPECT_NEAR (parameter->getValue(), 0.75f, 1.0e-3f);
        EXPECT_EQ (c.slider.getTextFromValue (c.slider.getValue()), parameter->getText (parameter->getValue(), 1024));
    }
}

TEST_F (EditorTest, EditorRunsItsTimerEvery33Milliseconds)
{
    EXPECT_TRUE (editor->isTimerRunning());
    // 33 ms gives about 30 ticks a second (1000 / 33 ≈ 30.3), and each tick is when the editor
    // picks up hits and outside changes.
    EXPECT_EQ (editor->getTimerInterval(), 33);
}

TEST (EditorCreation, TheProcessorOpensTheInstrumentsOwnEditor)
{
    RumbeloProcessor processor;
    // createEditor hands over a new editor, which the unique_ptr owns and deletes at the end of
    // the test.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    EXPECT_NE (dynamic_cast<RumbeloEditor*> (editor.get()), nullptr);
    EXPECT_TRUE (processor.hasEditor());
}

TEST_F (EditorTest, KeyboardStripSpansC1ToC6OnTheDrumChannel)
{
    auto& strip = ui().keyboard();
    EXPECT_EQ (strip.getRangeStart(), 36);
    EXPECT_EQ (strip.getRangeEnd(), 96);
    EXPECT_EQ (strip.getOctaveForMiddleC(), 3);
    EXPECT_EQ (strip.getMidiChannel(), 10);

    // 36 white keys fill the strip exactly, so nothing scrolls.
    EXPECT_EQ (strip.getLowestVisibleKey(), 36);
    EXPECT_FLOAT_EQ (strip.getTotalKeyboardWidth(), 1068.0f);

    using K = juce::MidiKeyboardComponent;
    EXPECT_EQ (strip.findColour (K::whiteNoteColourId).getARGB(), 0xFFF4F8FFu);
    EXPECT_EQ (strip.findColour (K::blackNoteColourId).getARGB(), 0xFF030A18u);
    EXPECT_EQ (strip.findColour (K::keySeparatorLineColourId).getARGB(), 0x8C2F5F9Eu);
    EXPECT_EQ (strip.findColour (K::textLabelColourId).getARGB(), 0xFF12386Eu);
    EXPECT_EQ (strip.findColour (K::upDownButtonBackgroundColourId).getARGB(), 0x59000000u);
}
