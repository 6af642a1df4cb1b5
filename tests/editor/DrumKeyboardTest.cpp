/*
 * Checks the drum keyboard strip against the editor's own setup, in two ways. The free function
 * keyStripColour is tested on its own, as a table of note and selected pad giving an optional
 * strip colour. The fixture tests paint a real DrumKeyboard into an image and sample single
 * pixels, such as a key's face, its strip near the bottom and its separator edges. Selecting a pad
 * goes through the processor's "pad" parameter, and held notes go into the processor's keyboard
 * state, so each check sees what the keyboard reads from its processor.
 */
#include "WidgetTestSupport.h"

#include "editor/DrumKeyboard.h"
#include "editor/LookAndFeel.h"

namespace
{
// The strip as the editor sets it up: C1 to C6, 36 white keys 24 pixels wide.
struct DrumKeyboardTest : ::testing::Test
{
    DrumKeyboardTest()
    {
        // Notes 36 to 96 inclusive are C1 to C6 under the octave set on the next line, which gives
        // 5 octaves of 7 white keys plus the closing C, so 36 white keys.
        keyboard.setAvailableRange (36, 96);
        keyboard.setOctaveForMiddleC (3);
        keyboard.setScrollButtonsVisible (false);
        keyboard.setKeyPressBaseOctave (5);
        keyboard.setMidiChannel (10);
        keyboard.setColour (juce::MidiKeyboardComponent::whiteNoteColourId, juce::Colour (0xFFF4F8FF));
        keyboard.setColour (juce::MidiKeyboardComponent::blackNoteColourId, juce::Colour (0xFF030A18));
        keyboard.setColour (juce::MidiKeyboardComponent::keySeparatorLineColourId, juce::Colour (0x8C2F5F9E));
        keyboard.setColour (juce::MidiKeyboardComponent::textLabelColourId, Palette::navyLight);
        keyboard.setColour (juce::MidiKeyboardComponent::upDownButtonBackgroundColourId, juce::Colour (0x59000000));
        // 864 = 36 white keys × 24 px, so with the key width set below the whole range fits and no
        // key is scrolled off.
        keyboard.setBounds (0, 0, 864, 60);
        keyboard.setVisible (true);
        keyboard.setKeyWidth (24.0f);
    }

    // The keyboard's chromatic strips follow this parameter, so a test must select before it
    // paints.
    void select (int pad) { widgettest::setParameter (*processor.apvts.getParameter ("pad"), (float) pad); }

    juce::Image paint() { return widgettest::paintToImage (keyboard); }

    // Rounds the keyboard's float key rectangle so it can be used for integer pixel lookups.
    juce::Rectangle<int> key (int note) const { return keyboard.getRectangleForKey (note).toNearestInt(); }

    // A pixel of the key's strip, and one of its face above the strip (left of any black key).
    juce::Point<int> stripOf (int note) const { return {key (note).getCentreX(), key (note).getBottom() - 3}; }
    // 4 px in from the left and 8 px down lands on the white part of a white key even where a
    // black key overlaps its right side.
    juce::Point<int> faceOf (int note) const { return {key (note).getX() + 4, key (note).getY() + 8}; }

    /** The black key's highlight line: 1 pixel wide at 18 % of the key's width, so it may
        straddle two pixels; what it adds to the blue channel over both must add up. */
    ::testing::AssertionResult highlightOn (const juce::Image& image, int note, juce::uint32 base)
    {
        const auto area = keyboard.getRectangleForKey (note);
        // For example, a key at x = 100 with a width of 14 puts the line at 102.52, so it covers
        // pixels 102 and 103 and the test sums both.
        const auto x = (int) std::floor (area.getX() + 0.18f * area.getWidth());
        const auto y = (int) area.getY() + 5;
        const auto baseBlue = (int) juce::Colour (base).getBlue();
        // The blue that the highlight adds when 0x1FFFFFFF is blended once over the base colour.
        const auto expected = (int) juce::Colour (widgettest::blend (base, 0x1FFFFFFF)).getBlue() - baseBlue;
        // Both sampled pixels start at the base colour, so two base blues are removed and only
        // what the line added is left.
        const auto added = (int) image.getPixelAt (x, y).getBlue() + (int) image.getPixelAt (x + 1, y).getBlue() - 2 * baseBlue;

        // A tolerance of 3 allows for rounding when the antialiased line is split across the two
        // pixels.
        if (std::abs (added - expected) <= 3)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "highlight of " << note << " adds " << added << " to blue, expected " << expected;
    }

    ::testing::AssertionResult pixelIs (const juce::Image& image, juce::Point<int> p, juce::uint32 argb, int tolerance = 1)
    {
        return widgettest::pixelNear (image, p.x, p.y, argb, tolerance);
    }

    // Declared before keyboard on purpose: members are built in order, and the keyboard takes
    // references to the processor and its keyboard state.
    RumbeloProcessor processor;
    DrumKeyboard keyboard{processor.keyboardState, processor};
};

// These are the same values the fixture sets as the white, black and separator colours, so
// expected pixels can be built by blending over them.
constexpr juce::uint32 keyWhite = 0xFFF4F8FF, keyBlack = 0xFF030A18, orange = 0xFFFF7A2A, separator = 0x8C2F5F9E;
} // namespace

// Pad notes get an opaque strip and alias notes a 0x73-alpha one. Chromatic notes get a 0x59-alpha
// strip in the selected pad's colour, and note 72 is always opaque gold whichever pad is selected
// (pads 0 and 9 give the same result). Notes that are none of these get no strip at all.
TEST (KeyStripColour, FollowsWhatEachKeyPlays)
{
    struct Case
    {
        int note, selectedPad;
        std::optional<juce::uint32> strip;
    };
    const Case cases[] = {
        {36, 4, 0xFFFF7A2A},
        {37, 4, 0xFFFFA94D},
        {42, 4, 0xFF8FD0FF},
        {56, 4, 0xFFE6DC6A},
        {43, 4, 0x733FD0C0},
        {44, 4, 0x738FD0FF},
        {59, 4, std::nullopt},
        {54, 4, std::nullopt},
        {58, 4, std::nullopt},
        {72, 0, 0xFFFFCF3F},
        {72, 9, 0xFFFFCF3F},
        {61, 2, 0x59FFCF3F},
        {61, 0, 0x59FF7A2A},
        {60, 11, 0x59E6DC6A},
        {96, 5, 0x593FD0C0},
    };

    for (const auto& c : cases)
    {
        const auto strip = keyStripColour (c.note, c.selectedPad);
        // Note 59 is an alias of a pad in the pad map; compare it with the map, not with a guess.
        if (c.note == 59)
        {
            const auto pad = drum::midiNoteToPad (59);
            ASSERT_GE (pad, 0);
            EXPECT_EQ (strip, padColour (pad).withAlpha ((juce::uint8) 0x73));
            continue;
        }

        // An empty optional must stay empty: checking only the colour would let a missing strip
        // pass unnoticed.
        ASSERT_EQ (strip.has_value(), c.strip.has_value()) << c.note;
        if (strip.has_value())
        {
            EXPECT_EQ (strip->getARGB(), *c.strip) << c.note;
        }
    }
}

// With middle C in octave 3, note 60 reads C3 and each step of 12 moves one octave. Only the Cs
// get a label, and any other note, even a white one like 38, gets an empty string.
TEST_F (DrumKeyboardTest, LabelsTheCs)
{
    const std::pair<int, const char*> cases[] = {
        {36, "C1"},
        {48, "C2"},
        {60, "C3"},
        {72, "C4"},
        {84, "C5"},
        {96, "C6"},
        {61, ""},
        {38, ""},
    };

    for (const auto& [note, text] : cases)
        EXPECT_EQ (keyboard.getWhiteNoteText (note), juce::String (text)) << note;
}

// Pad 2 is selected so that the chromatic strips have a known colour. "Other" notes expect
// 0xFF3B4658 on both face and strip, so they are drawn in one colour with no strip over them.
TEST_F (DrumKeyboardTest, PaintsKeysAndStripsByClass)
{
    select (2);
    const auto image = paint();
    widgettest::writePng (image, "keyboard-strip.png");

    struct Case
    {
        const char* what;
        juce::Point<int> at;
        juce::uint32 argb;
    };
    const Case cases[] = {
        {"pad note 36 face", faceOf (36), keyWhite},
        {"pad note 36 strip", stripOf (36), 0xFFFF7A2A},
        {"alias 43 strip", stripOf (43), widgettest::blend (keyWhite, 0x733FD0C0)},
        {"alias 44 (black) face", {key (44).getCentreX() + 3, key (44).getY() + 5}, keyBlack},
        {"alias 44 (black) strip", stripOf (44), widgettest::blend (keyBlack, 0x738FD0FF)},
        {"other note 54 face", {key (54).getCentreX() + 3, key (54).getY() + 5}, 0xFF3B4658},
        {"other note 54 has no strip", stripOf (54), 0xFF3B4658},
        {"other note 58 has no strip", stripOf (58), 0xFF3B4658},
        {"root 72 strip is gold", stripOf (72), 0xFFFFCF3F},
        {"chromatic 60 strip", stripOf (60), widgettest::blend (keyWhite, 0x59FFCF3F)},
        {"chromatic 61 strip", stripOf (61), widgettest::blend (keyBlack, 0x59FFCF3F)},
        {"separator at the left of 36", {key (36).getX(), 30}, widgettest::blend (keyWhite, separator)},
        {"separator at the left of 96", {key (96).getX(), 30}, widgettest::blend (keyWhite, separator)},
        {"separator at the right of 96", {key (96).getRight() - 1, 30}, widgettest::blend (keyWhite, separator)},
        {"no separator inside 95", {key (95).getRight() - 3, 30}, keyWhite},
    };

    for (const auto& c : cases)
        EXPECT_TRUE (pixelIs (image, c.at, c.argb)) << c.what;

    // The highlight line must be drawn on black keys whether or not they carry a strip.
    EXPECT_TRUE (highlightOn (image, 44, keyBlack));
    EXPECT_TRUE (highlightOn (image, 54, 0xFF3B4658));
}

// The same pixel is painted twice with different pads selected, and it must change. The root note
// 72 keeps its gold.
TEST_F (DrumKeyboardTest, ChromaticStripsFollowTheSelectedPad)
{
    select (2);
    EXPECT_TRUE (pixelIs (paint(), stripOf (61), widgettest::blend (keyBlack, 0x59FFCF3F)));
    select (0);
    const auto image = paint();
    EXPECT_TRUE (pixelIs (image, stripOf (61), widgettest::blend (keyBlack, 0x59FF7A2A)));
    EXPECT_TRUE (pixelIs (image, stripOf (72), 0xFFFFCF3F));
}

TEST_F (DrumKeyboardTest, HeldNotesFromAnyChannelShowPressed)
{
    // Channels 10 and 3 both show as pressed, so the display does not filter by the strip's own
    // MIDI channel.
    processor.keyboardState.noteOn (10, 36, 1.0f);
    processor.keyboardState.noteOn (3, 37, 1.0f); // as if played by the host
    const auto image = paint();
    widgettest::writePng (image, "keyboard-strip-held.png");

    EXPECT_TRUE (pixelIs (image, faceOf (36), orange));
    EXPECT_TRUE (pixelIs (image, stripOf (36), orange));
    EXPECT_TRUE (pixelIs (image, {key (36).getX(), 30}, widgettest::blend (orange, separator)));

    // A held black key shows no strip; only its highlight line lies on top.
    EXPECT_TRUE (pixelIs (image, stripOf (37), orange));
    EXPECT_TRUE (pixelIs (image, {key (37).getCentreX() + 3, key (37).getY() + 5}, orange));
    EXPECT_TRUE (highlightOn (image, 37, orange));

    // The label stays readable on a held key.
    const auto c1 = key (36).withTrimmedBottom (9).removeFromBottom (14);
    int labelPixels = 0;
    for (int y = c1.getY(); y < c1.getBottom(); ++y)
        for (int x = c1.getX() + 2; x < c1.getRight(); ++x)
            labelPixels += image.getPixelAt (x, y).getRed() < 0x80 ? 1 : 0;
    EXPECT_GT (labelPixels, 5);
}
