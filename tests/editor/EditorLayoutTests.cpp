/*
 * Checks the editor's layout in its 1100 by 800 design coordinates. Every fixed control, each of
 * the twelve pads, and each knob's caption and slider are compared with tables of rectangles.
 * Further tests cover the six panel records, the scale applied to the content at other window
 * sizes, the constrainer's limits and aspect ratio, and the order of the content's children.
 * expectDesignLayout is shared, so the same rectangles must hold whatever the window size.
 */
#include "EditorFixture.h"

using P = drum::PadParam;
using Rect = juce::Rectangle<int>;

namespace
{
// The name labels failure messages. The accessor is a function because the control belongs to the
// editor that each test opens afresh.
struct Placement
{
    const char* what;
    std::function<juce::Component&(RumbeloEditorInspector&)> control;
    Rect bounds;
};

// Each caption is 16 high and sits right above its knob. The knob is inset 4 on each side; for
// example, the pitch caption spans x 20 to 105 and its knob x 24 to 101.
struct KnobPlacement
{
    P param;
    Rect label;
    Rect slider;
};

// The design coordinates of every knob caption and knob, panel by panel.
const KnobPlacement knobPlacements[] = {
    {P::pitch, {20, 380, 85, 16}, {24, 396, 77, 78}},
    {P::pitchEnv, {105, 380, 85, 16}, {109, 396, 77, 78}},
    {P::pitchDecay, {190, 380, 86, 16}, {194, 396, 78, 78}},
    {P::oscLevel, {276, 380, 85, 16}, {280, 396, 77, 78}},
    {P::detune, {379, 380, 85, 16}, {383, 396, 77, 78}},
    {P::mix, {464, 380, 85, 16}, {468, 396, 77, 78}},
    {P::fm, {549, 380, 86, 16}, {553, 396, 78, 78}},
    {P::ring, {635, 380, 85, 16}, {639, 396, 77, 78}},
    {P::noise, {738, 380, 86, 16}, {742, 396, 78, 78}},
    {P::noiseColour, {824, 380, 85, 16}, {828, 396, 77, 78}},
    {P::noiseDecay, {909, 380, 85, 16}, {913, 396, 77, 78}},
    {P::click, {994, 380, 86, 16}, {998, 396, 78, 78}},
    {P::cutoff, {20, 546, 93, 16}, {24, 562, 85, 78}},
    {P::resonance, {113, 546, 93, 16}, {117, 562, 85, 78}},
    {P::filterEnv, {206, 546, 94, 16}, {210, 562, 86, 78}},
    {P::filterDecay, {300, 546, 93, 16}, {304, 562, 85, 78}},
    {P::attack, {411, 546, 93, 16}, {415, 562, 85, 78}},
    {P::decay, {504, 546, 92, 16}, {508, 562, 84, 78}},
    {P::drive, {596, 546, 93, 16}, {600, 562, 85, 78}},
    {P::level, {707, 546, 93, 16}, {711, 562, 85, 78}},
    {P::pan, {800, 546, 93, 16}, {804, 562, 85, 78}},
    {P::velocity, {893, 546, 94, 16}, {897, 562, 86, 78}},
    {P::room, {987, 546, 93, 16}, {991, 562, 85, 78}},
};

// Builds a fresh list on each call, because the accessors are bound to whatever inspector is
// passed in.
std::vector<Placement> fixedPlacements()
{
    using I = RumbeloEditorInspector;
    return {
        {"homeLink", [] (I& i) -> juce::Component&
         { return i.homeLink(); },
         {18, 8, 350, 92}},
        {"kitLabel", [] (I& i) -> juce::Component&
         { return i.kitLabel(); },
         {600, 12, 80, 30}},
        {"kitBox", [] (I& i) -> juce::Component&
         { return i.kitBox(); },
         {690, 12, 392, 30}},
        {"roomLabel", [] (I& i) -> juce::Component&
         { return i.roomLabel(); },
         {600, 50, 80, 24}},
        {"roomSlider", [] (I& i) -> juce::Component&
         { return i.roomSlider(); },
         {690, 50, 170, 24}},
        {"gainLabel", [] (I& i) -> juce::Component&
         { return i.gainLabel(); },
         {866, 50, 96, 24}},
        {"gainSlider", [] (I& i) -> juce::Component&
         { return i.gainSlider(); },
         {968, 50, 114, 24}},
        {"hintLabel", [] (I& i) -> juce::Component&
         { return i.hintLabel(); },
         {440, 80, 642, 22}},
        {"display", [] (I& i) -> juce::Component&
         { return i.display(); },
         {16, 208, 1068, 104}},
        {"wave1Buttons", [] (I& i) -> juce::Component&
         { return i.wave1Buttons(); },
         {28, 350, 325, 24}},
        {"wave2Buttons", [] (I& i) -> juce::Component&
         { return i.wave2Buttons(); },
         {387, 350, 325, 24}},
        {"noiseTypeButtons", [] (I& i) -> juce::Component&
         { return i.noiseTypeButtons(); },
         {746, 350, 326, 24}},
        {"filterTypeButtons", [] (I& i) -> juce::Component&
         { return i.filterTypeButtons(); },
         {28, 516, 357, 24}},
        {"groupLabel", [] (I& i) -> juce::Component&
         { return i.groupLabel(); },
         {415, 516, 62, 24}},
        {"groupButtons", [] (I& i) -> juce::Component&
         { return i.groupButtons(); },
         {483, 516, 198, 24}},
        {"randomButton", [] (I& i) -> juce::Component&
         { return i.randomButton(); },
         {715, 516, 178, 24}},
        {"resetButton", [] (I& i) -> juce::Component&
         { return i.resetButton(); },
         {893, 516, 179, 24}},
        {"keyboard", [] (I& i) -> juce::Component&
         { return i.keyboard(); },
         {16, 654, 1068, 132}},
    };
}

// getBounds is in the parent's coordinates, which are the content's design units, so a transform
// on the content does not change these values.
void expectDesignLayout (RumbeloEditorInspector& ui)
{
    for (const auto& p : fixedPlacements())
        EXPECT_EQ (p.control (ui).getBounds(), p.bounds) << p.what;

    // Pads are 82 wide and run from x 16 to 1084, so each left edge is 16 + i × 986 / 11, rounded;
    // for example, i = 3 gives 284.9, which rounds to 285.
    const int padX[]{16, 106, 195, 285, 375, 464, 554, 644, 733, 823, 913, 1002};
    // Asserting the count first keeps the loop below from indexing pads or padX out of range.
    ASSERT_EQ (ui.numPads(), 12);

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (ui.pad (i).getBounds(), Rect (padX[i], 112, 82, 88)) << "pad " << i;

    for (const auto& k : knobPlacements)
    {
        // knob() throws when no knob exists for the parameter, and gtest reports that throw as a
        // failure of this test.
        EXPECT_EQ (ui.knob (k.param).label.getBounds(), k.label) << "label of " << drum::padParamIds[(int) k.param];
        EXPECT_EQ (ui.knob (k.param).slider.getBounds(), k.slider) << "knob of " << drum::padParamIds[(int) k.param];
    }
}
} // namespace

TEST_F (EditorTest, EveryControlSitsAtItsDesignRectangle)
{
    expectDesignLayout (ui());
    // The keyboard's 1068 units are shared among 36 keys, about 29.67 each.
    EXPECT_EQ (ui().keyboard().getKeyWidth(), 1068.0f / 36.0f);
}

TEST_F (EditorTest, PanelRecordsHoldBoundsTitlesAndAccents)
{
    struct Expected
    {
        Rect bounds;
        juce::String title;
        juce::uint32 accent;
    };

    const Expected expected[] = {
        {{16, 322, 349, 156}, "OSZILLATOR 1", 0xFFFF7A2A},
        {{375, 322, 349, 156}, "OSZILLATOR 2", 0xFFFFCF3F},
        {{734, 322, 350, 156}, juce::CharPointer_UTF8 ("GERÄUSCH"), 0xFF8FD0FF},
        {{16, 488, 381, 156}, "FILTER", 0xFFC77DFF},
        {{407, 488, 286, 156}, juce::CharPointer_UTF8 ("VERSTÄRKER"), 0xFF7FE08A},
        {{703, 488, 381, 156}, "AUSGANG", 0xFF2AA7FF},
    };

    // Layouts repeat on every resize and must not pile up panel records.
    editor->setSize (825, 600);
    // Ending at 1100 by 800 puts the content back at scale 1, so the expected rectangles apply
    // after two extra layouts.
    editor->setSize (1100, 800);

    const auto& panels = ui().content().panels;
    // After the initial layout and two resizes there must still be exactly six panel records.
    ASSERT_EQ (panels.size(), 6u);

    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ (panels[i].bounds, expected[i].bounds) << i;
        EXPECT_EQ (panels[i].title, expected[i].title) << i;
        // getARGB includes the alpha, so each accent must also be fully opaque.
        EXPECT_EQ (panels[i].accent.getARGB(), expected[i].accent) << i;
    }
}

TEST_F (EditorTest, ContentIsScaledToTheWindowWidthAndKeepsItsLayout)
{
    struct Case
    {
        int width, height;
        float scale;
    };

    // Each scale is the width divided by 1100; for example, 825 gives 0.75 and 2200 gives 2.0. The
    // last case returns the window to design size.
    for (const auto c : {Case{825, 600, 0.75f}, Case{2200, 1600, 2.0f}, Case{1100, 800, 1.0f}})
    {
        SCOPED_TRACE (c.width);
        editor->setSize (c.width, c.height);

        // Only the transform changes with the window; the content keeps its 1100 by 800 size.
        EXPECT_EQ (ui().content().getBounds(), Rect (0, 0, 1100, 800));
        EXPECT_EQ (ui().content().getTransform(), juce::AffineTransform::scale (c.scale));
        expectDesignLayout (ui());

        // In window pixels the last pad's right edge and the keyboard's bottom follow the scale.
        const auto lastPad = editor->getLocalArea (&ui().pad (11), ui().pad (11).getLocalBounds());
        // The last pad ends at 1002 + 82 = 1084 and the keyboard at 654 + 132 = 786. At scale 2
        // these become 2168 and 1572.
        EXPECT_EQ (lastPad.getRight(), juce::roundToInt (1084 * c.scale));
        const auto strip = editor->getLocalArea (&ui().keyboard(), ui().keyboard().getLocalBounds());
        EXPECT_EQ (strip.getBottom(), juce::roundToInt (786 * c.scale));
    }
}

TEST_F (EditorTest, WindowStaysWithinItsLimitsAtTheDesignRatio)
{
    EXPECT_EQ (editor->getWidth(), 1100);
    EXPECT_EQ (editor->getHeight(), 800);

    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // 1100 / 800 = 1.375.
    EXPECT_EQ (constrainer->getFixedAspectRatio(), 1.375);

    struct Case
    {
        Rect requested, expected;
    };

    // The first request is raised to 825 by 600 and the second is cut to 2200 by 1600, scale 0.75
    // and 2 of the design. The third keeps its width and takes height 1375 / 1.375 = 1000.
    const Case cases[] = {
        {{0, 0, 400, 300}, {0, 0, 825, 600}},
        {{0, 0, 3000, 2000}, {0, 0, 2200, 1600}},
        {{0, 0, 1375, 900}, {0, 0, 1375, 1000}},
    };

    for (const auto& c : cases)
    {
        editor->setBoundsConstrained (c.requested);
        EXPECT_EQ (editor->getBounds(), c.expected) << c.requested.toString();
        // The scale follows the constrained width; for example, 1375 / 1100 = 1.25.
        EXPECT_EQ (ui().content().getTransform(), juce::AffineTransform::scale ((float) c.expected.getWidth() / 1100.0f));
    }
}

TEST_F (EditorTest, ContentChildrenComeInConstructionOrder)
{
    auto& ui = this->ui();
    // JUCE keeps children in the order they were added, and later children paint above earlier
    // ones, so this list also fixes the stacking order.
    std::vector<juce::Component*> expected{&ui.homeLink(), &ui.kitLabel(), &ui.kitBox(), &ui.roomLabel(),
                                           &ui.roomSlider(), &ui.gainLabel(), &ui.gainSlider(), &ui.hintLabel()};

    for (int i = 0; i < 12; ++i)
        expected.push_back (&ui.pad (i));

    for (juce::Component* c : {(juce::Component*) &ui.display(), (juce::Component*) &ui.wave1Buttons(),
                               (juce::Component*) &ui.wave2Buttons(), (juce::Component*) &ui.noiseTypeButtons(),
                               (juce::Component*) &ui.filterTypeButtons(), (juce::Component*) &ui.groupButtons(),
                               (juce::Component*) &ui.groupLabel(), (juce::Component*) &ui.randomButton(),
                               (juce::Component*) &ui.resetButton()})
        expected.push_back (c);

    // Each knob adds its slider and then its caption, in the order of the knobs vector.
    for (auto& knob : ui.knobs())
    {
        expected.push_back (&knob->slider);
        expected.push_back (&knob->label);
    }

    expected.push_back (&ui.keyboard());

    // The tooltip window, hidden until a tip shows, which JUCE keeps on top of the controls.
    expected.push_back (&ui.tooltips());

    const auto& children = ui.content().getChildren();
    // Checking the count first keeps the indexing below in range.
    ASSERT_EQ ((size_t) children.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (children[(int) i], expected[i]) << "child " << i;

    // Every child is visible except the tooltip window.
    for (auto* child : children)
        EXPECT_EQ (child->isVisible(), child != &ui.tooltips());

    // The editor's own children: the content, and over it the resizer corner.
    const auto& own = editor->getChildren();
    ASSERT_EQ (own.size(), 2);
    EXPECT_EQ (own[0], &ui.content());
    // dynamic_cast gives null for any other component type, so this confirms that the second child
    // is the resize corner.
    EXPECT_NE (dynamic_cast<juce::ResizableCornerComponent*> (own[1]), nullptr);
}
