/*
 * Tests the row of joined choice buttons and its wave-icon buttons against a real processor's pad
 * parameters. The fixture row is built from four labels and a shorter tooltip list. The tests
 * check how the buttons are built and that nothing happens before bind. They check how a bound
 * value lights a button, that a click reaches the host as one gesture, and that a rebind drops the
 * old parameter. They also check how the width is shared and where wave icons and paths fall. The
 * last test only writes pictures of the rows.
 */
#include "WidgetTestSupport.h"

#include "editor/ChoiceButtons.h"
#include "editor/LookAndFeel.h"

namespace
{
// Decodes each literal as UTF-8, so escaped multi-byte sequences become single characters.
juce::StringArray utf8 (std::initializer_list<const char*> texts)
{
    juce::StringArray result;
    for (auto* t : texts)
        result.add (juce::String::fromUTF8 (t));
    return result;
}

const auto waveLabels = utf8 ({"Sinus", "Dreieck", "S\xc3\xa4gezahn", "Rechteck"});

struct ChoiceButtonsTest : ::testing::Test
{
    ChoiceButtonsTest() { row.setSize (325, 24); }

    juce::RangedAudioParameter& parameter (int pad, drum::PadParam param) { return *processor.getPadParameter (pad, param); }

    std::vector<int> litButtons() const
    {
        std::vector<int> lit;
        for (int i = 0; i < row.getNumButtons(); ++i)
            if (row.getButton (i)->getToggleState())
                lit.push_back (i);
        return lit;
    }

    RumbeloProcessor processor;
    // Four labels but two tooltips; the first test shows the later buttons taking their label as
    // tooltip. The false asks for text buttons rather than wave icons.
    ChoiceButtons row{utf8 ({"Weiß", "Metall", "Knistern", "Klatschen"}), utf8 ({"erster Tipp", "zweiter Tipp"}), false};
};
} // namespace

TEST_F (ChoiceButtonsTest, BuildsJoinedButtonsWithLabelsAndTooltips)
{
    ASSERT_EQ (row.getNumButtons(), 4);
    const char* tooltips[] = {"erster Tipp", "zweiter Tipp", "Knistern", "Klatschen"};
    // Only inner sides are joined: the first button connects right, the last connects left, and
    // the middle ones connect both ways.
    const int edges[] = {juce::Button::ConnectedOnRight, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                         juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, juce::Button::ConnectedOnLeft};

    for (int i = 0; i < 4; ++i)
    {
        auto* button = row.getButton (i);
        EXPECT_NE (dynamic_cast<juce::TextButton*> (button), nullptr);
        EXPECT_EQ (dynamic_cast<WaveButton*> (button), nullptr);
        EXPECT_EQ (button->getTooltip(), juce::String (tooltips[i])) << i;
        EXPECT_EQ (button->getConnectedEdgeFlags(), edges[i]) << i;
        // No button toggles itself or joins a radio group; which one is lit comes from the bound
        // value alone.
        EXPECT_FALSE (button->getClickingTogglesState());
        EXPECT_EQ (button->getRadioGroupId(), 0);
        EXPECT_TRUE (button->isVisible());
    }
    // The label written as a literal must equal the one decoded from explicit UTF-8 bytes.
    EXPECT_EQ (row.getButton (0)->getButtonText(), juce::String::fromUTF8 ("Wei\xc3\x9f"));

    // With the wave flag set, each button is a WaveButton that holds its index, shows no text and
    // carries its label as tooltip.
    ChoiceButtons waves (waveLabels, {}, true);
    for (int i = 0; i < 4; ++i)
    {
        auto* button = dynamic_cast<WaveButton*> (waves.getButton (i));
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->wave, i);
        EXPECT_TRUE (button->getButtonText().isEmpty());
        EXPECT_EQ (button->getTooltip(), waveLabels[i]);
    }

    ChoiceButtons single ({"Aus"}, {}, false);
    EXPECT_EQ (single.getButton (0)->getConnectedEdgeFlags(), 0);
}

TEST_F (ChoiceButtonsTest, DoesNothingBeforeItIsBound)
{
    widgettest::HostRecorder host (processor);
    // Calling onClick directly runs the row's click handler without a mouse.
    row.getButton (2)->onClick();
    EXPECT_TRUE (litButtons().empty());
    EXPECT_TRUE (host.changes.empty());
    EXPECT_EQ (host.gestureBegins, 0);
}

TEST_F (ChoiceButtonsTest, ShowsTheBoundParameterAtOnce)
{
    auto& noiseType = parameter (0, drum::PadParam::noiseType);
    widgettest::setParameter (noiseType, 2.0f);
    // bind shows the value already set, without waiting for a change.
    row.bind (noiseType);
    EXPECT_EQ (litButtons(), std::vector<int>{2});
}

TEST_F (ChoiceButtonsTest, LightsTheButtonOfTheRoundedValue)
{
    // 1.5 and 2.5 both light button 2, so halves go to the even neighbour; -1 and 4 lie outside
    // the four buttons and light none.
    const std::pair<float, std::vector<int>> cases[] = {
        {2.6f, {3}},
        {1.5f, {2}},
        {2.5f, {2}},
        {0.0f, {0}},
        {-1.0f, {}},
        {4.0f, {}},
    };

    for (const auto& [value, lit] : cases)
    {
        // The value here is the plain choice index, not a normalised value.
        row.updateToggleStates (value);
        EXPECT_EQ (litButtons(), lit) << value;
    }
}

TEST_F (ChoiceButtonsTest, AClickSetsTheParameterAsOneGesture)
{
    auto& noiseType = parameter (0, drum::PadParam::noiseType);
    widgettest::setParameter (noiseType, 0.0f);
    row.bind (noiseType);
    widgettest::HostRecorder host (processor);

    // One click gives exactly one gesture begin, one change and one gesture end, and the pad's
    // sound reads the new choice.
    row.getButton (3)->onClick();
    EXPECT_EQ (processor.readPadSound (0).noiseType, 3);
    EXPECT_EQ (litButtons(), std::vector<int>{3});
    EXPECT_EQ (host.gestureBegins, 1);
    EXPECT_EQ (host.gestureEnds, 1);
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].first, noiseType.getParameterIndex());

    // The lit button again: no change, no gesture.
    row.getButton (3)->onClick();
    EXPECT_EQ (host.gestureBegins, 1);
    EXPECT_EQ (host.changes.size(), 1u);
}

TEST_F (ChoiceButtonsTest, ARebindFollowsOnlyTheNewParameter)
{
    auto& first = parameter (0, drum::PadParam::noiseType);
    auto& second = parameter (5, drum::PadParam::noiseType);
    widgettest::setParameter (first, 1.0f);
    widgettest::setParameter (second, 3.0f);

    row.bind (first);
    EXPECT_EQ (litButtons(), std::vector<int>{1});
    row.bind (second);
    EXPECT_EQ (litButtons(), std::vector<int>{3});

    // After the rebind, changes to the first parameter no longer reach the row.
    widgettest::setParameter (first, 0.0f);
    EXPECT_EQ (litButtons(), std::vector<int>{3});
    widgettest::setParameter (second, 2.0f);
    EXPECT_EQ (litButtons(), std::vector<int>{2});

    row.getButton (1)->onClick();
    EXPECT_EQ (processor.readPadSound (5).noiseType, 1);
    EXPECT_EQ (processor.readPadSound (0).noiseType, 0);
}

TEST_F (ChoiceButtonsTest, SharesTheWidthExactly)
{
    struct Case
    {
        int width, buttons;
        std::vector<int> x, w;
    };
    // Expected edges lie at i × width / n, rounded with halves to even, so the widths add up to
    // the row: 198 / 4 puts edges at 49.5, 99 and 148.5, which become 50, 99 and 148, giving
    // widths 50, 49, 49 and 50.
    const Case cases[] = {
        {198, 4, {0, 50, 99, 148}, {50, 49, 49, 50}},
        {325, 4, {0, 81, 162, 244}, {81, 81, 82, 81}},
        {357, 3, {0, 119, 238}, {119, 119, 119}},
    };

    for (const auto& c : cases)
    {
        juce::StringArray labels;
        for (int i = 0; i < c.buttons; ++i)
            labels.add (juce::String (i));

        ChoiceButtons r (labels, {}, false);
        r.setSize (c.width, 24);

        for (int i = 0; i < c.buttons; ++i)
        {
            EXPECT_EQ (r.getButton (i)->getBounds(), juce::Rectangle<int> (c.x[(size_t) i], 0, c.w[(size_t) i], 24))
                << c.width << " wide, button " << i;
        }
    }
}

//==============================================================================
TEST (WaveButton, PlacesItsIconInsideTheMargins)
{
    // Margins are fractions of the button: x 21.06 = 0.26 × 81 and width 38.88 = 0.48 × 81 leave
    // 26 % on each side, while y 7.2 = 0.3 × 24 and height 9.6 = 0.4 × 24 leave 30 % above and
    // below.
    const auto area = WaveButton::iconArea (81, 24);
    EXPECT_NEAR (area.getX(), 21.06f, 1.0e-4f);
    EXPECT_NEAR (area.getY(), 7.2f, 1.0e-4f);
    EXPECT_NEAR (area.getWidth(), 38.88f, 1.0e-4f);
    EXPECT_NEAR (area.getHeight(), 9.6f, 1.0e-4f);
    EXPECT_EQ (WaveButton::iconArea (0, 0), juce::Rectangle<float>());
}

TEST (WavePath, TracesTwoCyclesOfEachWaveform)
{
    const juce::Rectangle<float> area (10.0f, 20.0f, 48.0f, 8.0f);
    // One vertex per unit of the 48-wide area, so each cycle is 24 units: 6 is a quarter cycle, 12
    // a half, 24 a whole, and at 47 the sine reads sin(-15°) ≈ -0.2588.
    const int points[] = {0, 6, 12, 18, 24, 47, 48};
    // Wave 7 is past the four shapes and gives a flat line through the middle.
    const std::pair<int, std::vector<float>> cases[] = {
        {0, {0.0f, 1.0f, 0.0f, -1.0f, 0.0f, -0.2588f, 0.0f}},
        {1, {0.0f, 1.0f, 0.0f, -1.0f, 0.0f, -0.1667f, 0.0f}},
        {2, {0.0f, 0.5f, -1.0f, -0.5f, 0.0f, -0.0833f, 0.0f}},
        {3, {1.0f, 1.0f, -1.0f, -1.0f, 1.0f, -1.0f, 1.0f}},
        {7, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    };

    for (const auto& [wave, values] : cases)
    {
        std::vector<juce::Point<float>> vertices;
        int subPaths = 0;
        bool closed = false;

        const auto path = wavePath (wave, area);

        for (juce::Path::Iterator it (path); it.next();)
        {
            if (it.elementType == juce::Path::Iterator::startNewSubPath)
                ++subPaths;
            if (it.elementType == juce::Path::Iterator::closePath)
                closed = true;
            else
                vertices.push_back ({it.x1, it.y1});
        }

        // 49 vertices, the start point plus one per unit, in a single open sub-path.
        ASSERT_EQ (vertices.size(), 49u) << wave;
        EXPECT_EQ (subPaths, 1);
        EXPECT_FALSE (closed);

        for (size_t k = 0; k < std::size (points); ++k)
        {
            const auto& p = vertices[(size_t) points[k]];
            EXPECT_NEAR (p.x, 10.0f + (float) points[k], 1.0e-4f) << wave;
            // v = 1 at the area's top (y 20), -1 at its bottom (y 28).
            EXPECT_NEAR ((24.0f - p.y) / 4.0f, values[k], 1.0e-4f) << "wave " << wave << ", point " << points[k];
        }
    }
}

TEST (WaveButton, DrawsItsIconBrightWhenOn)
{
    VelmoLookAndFeel lnf;
    WaveButton square (3);
    square.setLookAndFeel (&lnf);
    square.setSize (81, 24);

    // Painted once off, then once on, over the same dark background.
    const auto off = widgettest::paintToImage (square, Palette::navyDark);
    square.setToggleState (true, juce::dontSendNotification);
    const auto on = widgettest::paintToImage (square, Palette::navyDark);

    // The square's top line runs along y 7.2, 1.8 thick, from x 21 for a quarter of the icon.
    EXPECT_TRUE (widgettest::pixelNear (on, 25, 7, 0xFFFFFFFF, 2));
    // The off icon's expected colour comes from widgettest::blend with the background pixel read
    // at (25, 3), above the icon.
    EXPECT_TRUE (widgettest::pixelNear (off, 25, 7, widgettest::blend (off.getPixelAt (25, 3).getARGB(), 0xFFCFE3FF), 2));
    // Its bottom line, the second half of the first cycle.
    EXPECT_TRUE (widgettest::pixelNear (on, 36, 16, 0xFFFFFFFF, 2));
    // Background: the "on" colour is the accent, the "off" colour a faint white.
    EXPECT_GT (on.getPixelAt (60, 3).getBlue(), 0xC0);
    EXPECT_LT (off.getPixelAt (60, 3).getBlue(), 0x80);
    // lnf goes out of scope at the end of the test, so the button must stop pointing to it first.
    square.setLookAndFeel (nullptr);
}

TEST_F (ChoiceButtonsTest, PicturesOfTheFiveRows)
{
    VelmoLookAndFeel lnf;
    struct Row
    {
        const char* file;
        drum::PadParam param;
        juce::StringArray labels;
        bool waves;
        int width;
    };
    // Pictures only, nothing is asserted; each row is bound to pad 0's parameter so that it shows
    // that value lit.
    const Row rows[] = {
        {"choice-row-wave1.png", drum::PadParam::wave1, waveLabels, true, 325},
        {"choice-row-wave2.png", drum::PadParam::wave2, waveLabels, true, 325},
        {"choice-row-noise-type.png", drum::PadParam::noiseType, utf8 ({"Wei\xc3\x9f", "Metall", "Knistern", "Klatschen"}), false, 326},
        {"choice-row-filter-type.png", drum::PadParam::filterType, utf8 ({"Tiefpass", "Bandpass", "Hochpass"}), false, 357},
        {"choice-row-group.png", drum::PadParam::group, utf8 ({"Aus", "A", "B", "C"}), false, 198},
    };

    for (const auto& r : rows)
    {
        ChoiceButtons choices (r.labels, {}, r.waves);
        choices.setLookAndFeel (&lnf);
        choices.setSize (r.width, 24);
        choices.bind (parameter (0, r.param));
        widgettest::writePng (widgettest::paintToImage (choices, Palette::navyDark), r.file);
        choices.setLookAndFeel (nullptr);
    }
}
