/*
 * Builds the editor's window. The constructor adds the global controls, the pad tiles and choice
 * rows, one knob per knobTable row and the keyboard strip, all as children of content, which
 * resized then scales. addKnob makes only the slider and label; showPad creates each knob's
 * parameter attachment for the selected pad and rebinds it whenever the selection changes. After
 * building, the constructor re-sends the look and feel, binds the current pad, runs one timer tick
 * so the window starts in step with the processor, and only then fixes the size limits and starts
 * the timer.
 */
#include "RumbeloEditor.h"

#include "../processor/FactoryKits.h"

namespace
{
// The texts below are UTF-8; juce::String would read a plain char pointer as ASCII.
juce::StringArray utf8List (std::initializer_list<const char*> texts)
{
    // Each pointer is converted with fromUTF8, so umlauts in the tables below arrive intact.
    juce::StringArray list;

    for (auto* text : texts)
        list.add (juce::String::fromUTF8 (text));

    return list;
}

// Both oscillator rows share these labels; only the first row has tooltips, and the second row is
// given an empty list.
const juce::StringArray waveLabels = utf8List ({"Sinus", "Dreieck", "Sägezahn", "Rechteck"});

const juce::StringArray wave1Tooltips = utf8List ({"Sinus: rund und tief, die klassische Bassdrum",
                                                   "Dreieck: etwas heller, gut fuer Snare-Felle und Toms",
                                                   "Sägezahn: scharf und obertonreich",
                                                   "Rechteck: hohl und hart, für Kuhglocke und Zaps"});

// Each tooltip list below has exactly as many entries as the label list it goes with: four, four,
// three and four.
const juce::StringArray noiseTypeLabels = utf8List ({"Weiß", "Metall", "Knistern", "Klatschen"});

const juce::StringArray noiseTypeTooltips = utf8List ({"Weißes Rauschen, mit der Farbe dunkler oder heller",
                                                       "Sechs schräg gestimmte Rechtecke: HiHats und Becken. Die Farbe verschiebt die Tonhöhe.",
                                                       "Einzelne Knackser, mit der Farbe dichter oder dünner",
                                                       "Mehrere schnelle Rauschstöße hintereinander, wie Händeklatschen"});

const juce::StringArray filterTypeLabels = utf8List ({"Tiefpass", "Bandpass", "Hochpass"});

const juce::StringArray filterTypeTooltips = utf8List ({"Lässt die Tiefen durch",
                                                        "Nur ein Band um den Cutoff",
                                                        "Nimmt die Tiefen weg"});

const juce::StringArray groupLabels = utf8List ({"Aus", "A", "B", "C"});

const juce::StringArray groupTooltips = utf8List ({"Keine Sperrgruppe",
                                                   "Pads derselben Gruppe schneiden sich gegenseitig ab (z. B. HiHat zu und offen)",
                                                   "Pads derselben Gruppe schneiden sich gegenseitig ab",
                                                   "Pads derselben Gruppe schneiden sich gegenseitig ab"});

// A knob's description: the parameter it edits, plus a label and tooltip kept as UTF-8 pointers
// that the constructor converts with CharPointer_UTF8.
struct KnobRow
{
    drum::PadParam param;
    const char* label;
    const char* tooltip;
};

// One knob per continuous pad parameter, in PadParam order; the choices have rows instead.
const KnobRow knobTable[] = {
    {drum::PadParam::pitch, "Tonhöhe", "Grundton von Oszillator 1"},
    {drum::PadParam::pitchEnv, "Hülle", "Um wie viele Halbtöne der Ton beim Anschlag höher startet – der typische Bassdrum-Plopp"},
    {drum::PadParam::pitchDecay, "Abfall", "Wie schnell die Tonhöhe auf den Grundton fällt"},
    {drum::PadParam::oscLevel, "Pegel", "Lautstaerke der beiden Oszillatoren"},
    {drum::PadParam::detune, "Verstimmung", "Abstand von Oszillator 2 zu Oszillator 1 in Halbtönen"},
    {drum::PadParam::mix, "Mix", "Verhältnis Oszillator 1 zu Oszillator 2"},
    {drum::PadParam::fm, "FM", "Oszillator 2 moduliert die Phase von Oszillator 1: von glockig bis metallisch"},
    {drum::PadParam::ring, "Ring", "Ringmodulation der beiden Oszillatoren: unharmonisch, blechern"},
    {drum::PadParam::noise, "Menge", "Lautstärke des Geräuschs"},
    {drum::PadParam::noiseColour, "Farbe", "Links dunkel, rechts hell. Bei Metall die Tonlage, bei Knistern die Dichte."},
    {drum::PadParam::noiseDecay, "Abfall", "Ausklingzeit des Geräuschs, unabhängig vom Ton – z. B. der Teppich der Snare"},
    {drum::PadParam::click, "Klick", "Kurzer Impuls beim Anschlag, damit der Schlag durchsetzt"},
    {drum::PadParam::cutoff, "Cutoff", "Grenzfrequenz des Filters"},
    {drum::PadParam::resonance, "Resonanz", "Betonung an der Grenzfrequenz – weit aufgedreht pfeift das Filter"},
    {drum::PadParam::filterEnv, "Hülle", "Wie weit das Filter beim Anschlag auf- (rechts) oder zugeht (links)"},
    {drum::PadParam::filterDecay, "Abfall", "Wie schnell die Filterhülle zurückgeht"},
    {drum::PadParam::attack, "Anstieg", "Einschwingzeit – bei Trommeln meist 0"},
    {drum::PadParam::decay, "Abfall", "Ausklingzeit des Tons"},
    {drum::PadParam::drive, "Verzerrung", "Sättigung bis Zerstörung – macht den Klang dichter und länger"},
    {drum::PadParam::level, "Pegel", "Lautstärke des Pads"},
    {drum::PadParam::pan, "Panorama", "Links oder rechts im Stereobild"},
    {drum::PadParam::velocity, "Anschlag", "Wie stark die Anschlagstärke die Lautstärke ändert"},
    {drum::PadParam::room, "Raum", "Wie viel dieses Pad in den gemeinsamen Raum schickt"},
};

// The wait, in milliseconds, before a tooltip appears.
constexpr int tooltipDelayMs = 600;
// About 30 ticks a second. The flash decay steps in PadButton are timed against this rate.
constexpr int timerIntervalMs = 33;
// Notes from the pads, the strip and the random button all go out on this channel.
constexpr int drumChannel = 10;
} // namespace

// The tooltip window starts with no parent and is placed inside content in the body. The link
// starts with empty text and an empty URL; addGlobalControls fills in the URL.
RumbeloEditor::RumbeloEditor (RumbeloProcessor& processorToEdit) :
    juce::AudioProcessorEditor (processorToEdit),
    processorRef (processorToEdit),
    tooltips (nullptr, tooltipDelayMs),
    homeLink ({}, juce::URL()),
    display (processorToEdit),
    wave1Buttons (waveLabels, wave1Tooltips, true),
    wave2Buttons (waveLabels, {}, true),
    noiseTypeButtons (noiseTypeLabels, noiseTypeTooltips, false),
    filterTypeButtons (filterTypeLabels, filterTypeTooltips, false),
    groupButtons (groupLabels, groupTooltips, false),
    randomButton ("Zufall"),
    resetButton (juce::CharPointer_UTF8 ("Zurücksetzen")),
    keyboard (processorToEdit.keyboardState, processorToEdit)
{
    // lnf is declared before content and every control, so it outlives them all. Children with no
    // look and feel of their own use this one.
    setLookAndFeel (&lnf);
    addAndMakeVisible (content);

    // On the content the tips are laid out in design units and scale with the window like
    // every control; JUCE keeps the window on top of the controls added after it.
    content.addChildComponent (tooltips);

    addGlobalControls();
    addPadControls();

    // The knobTable holds 23 rows, and the labels repeat ("Abfall", "Hülle", "Pegel"). Knobs are
    // found later by param, never by label.
    for (const auto& row : knobTable)
        addKnob (row.param, juce::CharPointer_UTF8 (row.label), juce::CharPointer_UTF8 (row.tooltip));

    setUpKeyboard();

    // The counts are seeded from the processor, so hits that happened before the window opened do
    // not flash on the first tick.
    for (int i = 0; i < drum::numPads; ++i)
        lastTriggerCounts[i] = processorRef.padTriggerCounts[(size_t) i].load();

    // Every control has its parent now, so each one picks up the look and feel again.
    content.sendLookAndFeelChange();

    // selectedPad is still -1 at this point. Binding here gives every knob and choice row an
    // attachment before the first paint.
    showPad (processorRef.getSelectedPad());
    // One tick right away syncs the kit box and the display. Because the trigger counts were
    // seeded, no pad flashes on it.
    timerCallback();

    setResizable (true, true);
    // The limits and the 1.375 ratio (1100 / 800) keep the scale of the design between 0.75 and
    // 2.0. setSize comes after them and triggers the first resized.
    setResizeLimits (825, 600, 2200, 1600);
    getConstrainer()->setFixedAspectRatio (1.375);
    setSize (1100, 800);
    // The timer starts last, once every control and binding it touches exists.
    startTimer (timerIntervalMs);
}

RumbeloEditor::~RumbeloEditor()
{
    // The look and feel is detached here, before the members, lnf among them, are destroyed.
    setLookAndFeel (nullptr);
}

void RumbeloEditor::paint (juce::Graphics&)
{
    // The content covers the whole window and paints everything.
}

void RumbeloEditor::addGlobalControls()
{
    const juce::String homePage (RUMBELO_HOME_PAGE);
    // The URL comes from the RUMBELO_HOME_PAGE build macro.
    homeLink.setURL (juce::URL (homePage));
    // The tooltip shows the address without its scheme. If the text has no "://",
    // fromFirstOccurrenceOf returns an empty string and the tooltip is empty.
    homeLink.setTooltip (homePage.fromFirstOccurrenceOf ("://", false, false));
    // The link has no button text, so the title gives it an accessible name.
    homeLink.setTitle ("Velmo Soft Website");
    content.addAndMakeVisible (homeLink);

    styleSectionLabel (kitLabel, "KIT");

    // Item ids are kit + 1, because a ComboBox id of 0 means nothing is selected. timerCallback
    // and kitBoxChanged undo the offset.
    for (int k = 0; k < drum::numKits; ++k)
        kitBox.addItem (juce::CharPointer_UTF8 (drum::kitNames[k]), k + 1);

    kitBox.setTooltip (juce::CharPointer_UTF8 ("Werkskit laden. Überschreibt die Klänge aller zwölf Pads."));
    // The timer sets the box with dontSendNotification, so keeping the box in sync never reloads a
    // kit. Only a user's choice comes through here.
    kitBox.onChange = [this]
    { kitBoxChanged(); };
    content.addAndMakeVisible (kitBox);

    styleSectionLabel (roomLabel, "RAUM");
    roomSlider.setSliderStyle (juce::Slider::LinearBar);
    roomSlider.setTooltip (juce::CharPointer_UTF8 ("Größe des gemeinsamen Raums. Wie viel jedes Pad hineinschickt, "
                                                   "stellt „Raum“ im Ausgang ein."));
    content.addAndMakeVisible (roomSlider);
    // Each attachment is declared after its slider, so it is destroyed first.
    roomAttachment = std::make_unique<SliderAttachment> (processorRef.apvts, "roomSize", roomSlider);

    styleSectionLabel (gainLabel, juce::CharPointer_UTF8 ("LAUTSTÄRKE"));
    gainSlider.setSliderStyle (juce::Slider::LinearBar);
    gainSlider.setTooltip ("Ausgangspegel");
    content.addAndMakeVisible (gainSlider);
    gainAttachment = std::make_unique<SliderAttachment> (processorRef.apvts, "gain", gainSlider);

    hintLabel.setText (juce::CharPointer_UTF8 ("Pads nach General MIDI ab C1  ·  C3 bis C6 spielt das gewählte Pad "
                                               "chromatisch, C4 = Grundton"),
                       juce::dontSendNotification);
    hintLabel.setFont (uiFont (12.0f, juce::Font::plain));
    hintLabel.setColour (juce::Label::textColourId, juce::Colour (0xFFA9BBD6));
    hintLabel.setJustificationType (juce::Justification::centredRight);
    content.addAndMakeVisible (hintLabel);
}

void RumbeloEditor::addPadControls()
{
    // pads owns the tiles, and add returns the same pointer, so each tile can be parented to
    // content in one step.
    for (int i = 0; i < drum::numPads; ++i)
        content.addAndMakeVisible (pads.add (new PadButton (processorRef, i)));

    content.addAndMakeVisible (display);

    for (auto* row : {&wave1Buttons, &wave2Buttons, &noiseTypeButtons, &filterTypeButtons, &groupButtons})
        content.addAndMakeVisible (*row);

    styleSectionLabel (groupLabel, "GRUPPE");

    randomButton.setTooltip (juce::CharPointer_UTF8 ("Würfelt einen neuen Klang für das gewählte Pad. "
                                                     "Pegel, Panorama und Raum bleiben."));
    // Random and reset are laid side by side in resized. The connected edges draw them as one
    // joined pair.
    randomButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    randomButton.onClick = [this]
    { randomButtonClicked(); };

    resetButton.setTooltip (juce::CharPointer_UTF8 ("Setzt das gewählte Pad auf den Klang des geladenen Kits zurück"));
    resetButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    resetButton.onClick = [this]
    { resetButtonClicked(); };

    content.addAndMakeVisible (randomButton);
    content.addAndMakeVisible (resetButton);
}

void RumbeloEditor::setUpKeyboard()
{
    // Notes 36 to 96 span 36 white keys, which resized fits to the strip's width, so no scroll
    // buttons are needed.
    keyboard.setAvailableRange (36, 96);
    // Octave 3 for middle C matches noteName, so the pads' first note, 36, is labelled C1 on both.
    keyboard.setOctaveForMiddleC (3);
    keyboard.setScrollButtonsVisible (false);
    // Keys typed on the computer keyboard start at octave 5 × 12 = note 60, shown as C3 here.
    keyboard.setKeyPressBaseOctave (5);
    keyboard.setMidiChannel (drumChannel);
    keyboard.setColour (juce::MidiKeyboardComponent::whiteNoteColourId, juce::Colour (0xFFF4F8FF));
    keyboard.setColour (juce::MidiKeyboardComponent::blackNoteColourId, juce::Colour (0xFF030A18));
    keyboard.setColour (juce::MidiKeyboardComponent::keySeparatorLineColourId, Palette::frame.withAlpha ((juce::uint8) 0x8C));
    keyboard.setColour (juce::MidiKeyboardComponent::textLabelColourId, Palette::navyLight);
    keyboard.setColour (juce::MidiKeyboardComponent::upDownButtonBackgroundColourId, Palette::black.withAlpha ((juce::uint8) 0x59));
    content.addAndMakeVisible (keyboard);
}

void RumbeloEditor::styleSectionLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (uiFont (12.0f, juce::Font::bold).withExtraKerningFactor (0.3f));
    // Right justification puts each section label flush against the control to its right.
    label.setJustificationType (juce::Justification::centredRight);
    content.addAndMakeVisible (label);
}

void RumbeloEditor::addKnob (drum::PadParam param, const juce::String& labelText, const juce::String& tooltip)
{
    // Each knob lives behind a unique_ptr, so its slider and label keep their addresses when the
    // vector grows; content holds them by pointer.
    auto knob = std::make_unique<Knob>();
    knob->param = param;

    auto& slider = knob->slider;
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    // The value box sits under the knob, is 84 by 18, and is editable, since the read-only flag is
    // false.
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 84, 18);
    slider.setTooltip (tooltip);
    // A 270° arc, clockwise from lower left to lower right (radians).
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    // No attachment is made here. showPad binds the slider to the selected pad's parameter.
    content.addAndMakeVisible (slider);

    knob->label.setText (labelText, juce::dontSendNotification);
    knob->label.setFont (uiFont (12.5f, juce::Font::bold));
    knob->label.setJustificationType (juce::Justification::centred);
    content.addAndMakeVisible (knob->label);

    knobs.push_back (std::move (knob));
}
