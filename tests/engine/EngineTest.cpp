/*
 * Exercises the drum engine through its public fields and its noteOn and render calls: how a MIDI
 * note picks a pad and a pitch ratio, how a free or stolen voice is chosen, how choke groups cut
 * voices, and how render adds voices into caller buffers and copies changed pad sounds into
 * sounding voices. Each test builds its own Engine, so no state passes between tests. Several
 * tests use long decays so that voices stay active while the test inspects them.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <vector>

using drum::Engine;
using drum::PadSound;

namespace
{

// Pad indices of the two hi-hats and the MIDI notes that play them, as listed in the pad map test.
constexpr int hiHatClosed = 6, hiHatOpen = 8;
constexpr int noteClosed = 42, noteOpen = 46;

// Three equal-length channels for one render call; a non-zero fill lets a test show that render
// adds into the buffers rather than overwriting them.
struct Buffers
{
    explicit Buffers (int n, float fill = 0.0f) :
        left (n, fill), right (n, fill), send (n, fill) {}
    std::vector<float> left, right, send;
};

// Counts the voices still flagged active, whether sounding, choked or freshly started.
int countActive (const Engine& e)
{
    int n = 0;
    for (const auto& v : e.voices)
        n += v.active ? 1 : 0;
    return n;
}

// Long sounds, so that no voice ends by itself within a test.
Engine longSoundEngine()
{
    Engine e;
    for (auto& pad : e.pads)
        pad.decay = 5.0f;
    return e;
}

} // namespace

TEST (Engine, StartsWithBasicSoundsAndFreeVoices)
{
    const Engine e;
    for (const auto& pad : e.pads)
        EXPECT_TRUE (pad == PadSound());
    EXPECT_EQ (e.selectedPad, 0);
    // The engine's starting seed is pinned exactly because the per-voice random sequences, and
    // with them every rendered bit, follow from it.
    EXPECT_EQ (e.noteSeed, 0x2545F491u);
    EXPECT_EQ (e.noteCounter, 0u);
    for (const auto& v : e.voices)
    {
        EXPECT_FALSE (v.active);
        EXPECT_EQ (v.sampleRate, 48000.0f);
    }
}

// Each case sets the selection, plays one note at velocity 0.8 and checks the returned pad and
// voice 0. Pad notes ignore the selection and play at ratio 1. Notes 60 to 96 play the selected
// pad at a ratio that doubles every 12 notes from 72: 84 gives 2, 60 gives 0.5. Note 59 is a
// cymbal alias, and selections of 15 and -3 are clamped to pads 11 and 0.
TEST (EngineNotes, PadNotesAndChromaticPlay)
{
    const struct
    {
        int selected;
        int note;
        int pad;
        float ratio;
    } cases[] = {
        {4, 38, 2, 1.0f}, // a pad note plays its pad whatever is selected
        {4, 72, 4, 1.0f},
        {4, 60, 4, 0.5f},
        {4, 84, 4, 2.0f},
        {4, 96, 4, 4.0f},
        {4, 59, 10, 1.0f},
        {4, 35, 0, 1.0f},
        {15, 72, 11, 1.0f}, // the selection is limited to the pads
        {-3, 72, 0, 1.0f},
    };

    for (const auto& c : cases)
    {
        Engine e;
        e.selectedPad = c.selected;
        EXPECT_EQ (e.noteOn (c.note, 0.8f), c.pad) << c.note;
        EXPECT_TRUE (e.voices[0].active);
        EXPECT_EQ (e.voices[0].pad, c.pad);
        EXPECT_EQ (e.voices[0].velocity, 0.8f);
        // Exact equality holds because every expected ratio is a power of two.
        EXPECT_EQ (e.voices[0].noteRatio, c.ratio) << c.note;
        EXPECT_EQ (countActive (e), 1);
    }
}

TEST (EngineNotes, NotesThatPlayNothingChangeNothing)
{
    // The alias gaps, 34 below the lowest alias, 97 above the chromatic range, and values outside
    // MIDI. Such a note returns -1 and leaves the seed, the note counter and every voice
    // untouched.
    for (int note : {34, 54, 58, 97, 127, 0, -1, 128, 1000})
    {
        Engine e;
        e.selectedPad = 3;
        EXPECT_EQ (e.noteOn (note, 1.0f), -1) << note;
        EXPECT_EQ (e.noteSeed, 0x2545F491u);
        EXPECT_EQ (e.noteCounter, 0u);
        EXPECT_EQ (countActive (e), 0);
    }
}

// Two notes on the bass drum. The second velocity of 1.5 is stored as 1.0, so velocities are
// clamped. Each voice's rng equals the engine seed after that note advanced it, and serials count
// up from 1.
TEST (EngineNotes, SeedsAndSerialsRunOn)
{
    Engine e;
    e.noteOn (36, 1.0f);
    e.noteOn (36, 1.5f);
    EXPECT_EQ (e.voices[0].rng, 0xC37D6E4Au);
    EXPECT_EQ (e.voices[0].serial, 1u);
    EXPECT_EQ (e.voices[1].rng, 0x61B4E803u);
    EXPECT_EQ (e.voices[1].serial, 2u);
    EXPECT_EQ (e.voices[1].velocity, 1.0f);
    EXPECT_EQ (e.noteSeed, 0x61B4E803u);
    EXPECT_EQ (e.noteCounter, 2u);

    // A seed that wraps to 0 is replaced in the voice, not in the engine.
    e.noteSeed = 0u - 0x9E3779B9u;
    // The seed is chosen so that advancing it wraps to exactly 0. The engine keeps 0, but the
    // voice gets a fixed non-zero seed, since a zero xorshift state would yield only zeros.
    e.noteOn (36, 1.0f);
    EXPECT_EQ (e.noteSeed, 0u);
    EXPECT_EQ (e.voices[2].rng, 0x1234567u);
}

// After numVoices notes every voice is busy. Freeing voices 3 and 7 must send the next note to the
// lowest free index, and its serial 25 is one more than the notes already played.
TEST (EngineVoices, FirstFreeVoiceIsTaken)
{
    Engine e = longSoundEngine();
    for (int i = 0; i < drum::numVoices; ++i)
        e.noteOn (36, 1.0f);
    e.voices[7].active = false;
    e.voices[3].active = false;

    e.noteOn (38, 1.0f);
    EXPECT_EQ (e.voices[3].pad, 2);
    EXPECT_EQ (e.voices[3].serial, 25u);
    EXPECT_FALSE (e.voices[7].active);
}

// With every voice busy, the voice with the smallest serial is restarted for the new note.
TEST (EngineVoices, OldestNoteIsStolen)
{
    Engine e = longSoundEngine();
    for (int i = 0; i < drum::numVoices; ++i)
        e.noteOn (36, 1.0f);

    // Keep the voices sounding for a while: stealing cuts a voice off mid-hit.
    Buffers b (256);
    // Render before stealing so that the stolen voice has a non-zero age and a decayed envelope to
    // reset.
    e.render (b.left.data(), b.right.data(), b.send.data(), 256);
    ASSERT_EQ (countActive (e), drum::numVoices);

    e.noteOn (38, 1.0f);
    EXPECT_EQ (e.voices[0].serial, 25u);
    EXPECT_EQ (e.voices[0].pad, 2);
    // A stolen voice restarts from scratch: its age returns to 0 and its amplitude envelope to 1.
    EXPECT_EQ (e.voices[0].age, 0.0f);
    EXPECT_EQ (e.voices[0].ampEnv, 1.0f);

    // The next steal takes voice 1, whose serial 2 is now the smallest.
    e.noteOn (38, 1.0f);
    EXPECT_EQ (e.voices[1].serial, 26u);
}

// Ties in serial go to the lowest index, so the search keeps the first minimum and replaces it
// only on a strictly smaller serial.
TEST (EngineVoices, StealingComparesSerialsStrictly)
{
    Engine e = longSoundEngine();
    for (int i = 0; i < drum::numVoices; ++i)
        e.noteOn (36, 1.0f);

    // Raise every serial so that only the two voices set to 7 below can be the oldest.
    for (auto& v : e.voices)
        v.serial = 0xFFFFFFFFFFull;
    e.voices[9].serial = 7u;
    e.voices[17].serial = 7u;
    e.noteOn (38, 1.0f);
    EXPECT_EQ (e.voices[9].pad, 2); // the lower index among equal serials

    // With all serials equal, voice 0 is the one stolen.
    for (auto& v : e.voices)
        v.serial = 3u;
    e.noteOn (40, 1.0f);
    EXPECT_EQ (e.voices[0].pad, 4);
}

// Group 0 means no group: the bass drum voice is never choked. A note chokes other pads' voices in
// its own group and leaves its own pad's voices alone.
TEST (EngineChoke, OtherPadsOfTheGroupAreChoked)
{
    Engine e = longSoundEngine();
    e.pads[hiHatClosed].group = 1;
    e.pads[hiHatOpen].group = 1;
    e.pads[10].group = 2;

    e.noteOn (36, 1.0f);         // voice 0: no group
    e.noteOn (49, 1.0f);         // voice 1: another group
    e.noteOn (noteClosed, 1.0f); // voice 2
    e.noteOn (noteOpen, 1.0f);   // voice 3 chokes voice 2
    EXPECT_TRUE (e.voices[2].choked);
    EXPECT_FALSE (e.voices[3].choked);

    // A second open hat does not choke the first: voices of the same pad overlap.
    e.noteOn (noteOpen, 1.0f); // voice 4: the same pad's voices overlap
    EXPECT_FALSE (e.voices[3].choked);
    EXPECT_FALSE (e.voices[4].choked);

    // The closed hat chokes both open-hat voices; choking a voice that is already choked leaves it
    // choked.
    e.noteOn (noteClosed, 1.0f); // voice 5 chokes both open hats
    EXPECT_TRUE (e.voices[3].choked);
    EXPECT_TRUE (e.voices[4].choked);
    EXPECT_TRUE (e.voices[2].choked); // stays choked
    EXPECT_FALSE (e.voices[5].choked);
    EXPECT_FALSE (e.voices[0].choked);
    EXPECT_FALSE (e.voices[1].choked);
}

// A chromatic note on the selected closed hat chokes like the pad note does, and noteOn reports
// the pad it played.
TEST (EngineChoke, ChromaticNotesChokeLikePadNotes)
{
    Engine e = longSoundEngine();
    e.pads[hiHatClosed].group = 3;
    e.pads[hiHatOpen].group = 3;
    e.selectedPad = hiHatClosed;

    e.noteOn (noteOpen, 1.0f);
    EXPECT_EQ (e.noteOn (65, 1.0f), hiHatClosed);
    EXPECT_TRUE (e.voices[0].choked);
    EXPECT_FALSE (e.voices[1].choked);
}

// The choke test reads each candidate voice's group from the engine's current pads, not from the
// voice's own sound copy.
TEST (EngineChoke, GroupsAreTheirPadsCurrentOnes)
{
    Engine e = longSoundEngine();
    e.pads[hiHatClosed].group = 1;
    e.pads[hiHatOpen].group = 1;
    e.noteOn (noteOpen, 1.0f);
    e.noteOn (noteOpen, 1.0f);
    // Freeing voice 1 makes the closed hat below land in it, since the first free voice is taken.
    e.voices[1].active = false; // an ended voice is never choked

    // The voice's own copy still says group 1 until the next render.
    e.pads[hiHatOpen].group = 0;
    // The open hat's pad is now in group 0, so voice 0 escapes the choke although its copy still
    // holds group 1.
    e.noteOn (noteClosed, 1.0f);
    EXPECT_EQ (e.voices[0].sound.group, 1);
    EXPECT_FALSE (e.voices[0].choked);

    // And a pad moved into the group is choked at once, before its voices are retuned.
    e.pads[hiHatOpen].group = 1;
    e.pads[hiHatClosed].group = 0;
    e.pads[3].group = 1;
    // The voice copy says group 2, but its pad is now in group 1 with the clap, so playing note 39
    // chokes it.
    e.voices[0].sound.group = 2;
    e.noteOn (39, 1.0f);
    EXPECT_TRUE (e.voices[0].choked);
    // Voice 1 holds the closed hat, whose pad has just left the group.
    EXPECT_FALSE (e.voices[1].choked);
}

// The buffers start at 0.25 and the expected output is built voice by voice. Per sample, the
// expected sum is 0.25, then voice 0, then voice 1, then voice 2. Bit-exact equality therefore
// needs render to add voices in index order. Splitting the render at 200 samples checks that voice
// state carries across calls. Note 72 plays the selected pad 0 at ratio 1.
TEST (EngineRender, AddsEveryVoiceIntoTheBuffers)
{
    Engine e;
    e.pads[0].noise = 0.5f;
    e.pads[0].pan = -0.4f;
    e.pads[1].click = 1.0f;
    e.noteOn (36, 0.9f);
    e.noteOn (37, 0.7f);
    e.noteOn (72, 0.5f);

    // Rendered by hand, voice after voice, on top of what is in the buffers.
    drum::Voice copies[3] = {e.voices[0], e.voices[1], e.voices[2]};
    const int n = 512;
    Buffers expected (n, 0.25f);
    // Each copy is rendered until it ends, so an ended voice adds nothing to later samples.
    for (auto& v : copies)
        for (int i = 0; i < n && v.active; ++i)
        {
            float l, r, s;
            v.renderSample (l, r, s);
            expected.left[i] += l;
            expected.right[i] += r;
            expected.send[i] += s;
        }

    Buffers actual (n, 0.25f);
    e.render (actual.left.data(), actual.right.data(), actual.send.data(), 200);
    e.render (actual.left.data() + 200, actual.right.data() + 200, actual.send.data() + 200, n - 200);
    EXPECT_EQ (actual.left, expected.left);
    EXPECT_EQ (actual.right, expected.right);
    EXPECT_EQ (actual.send, expected.send);
}

// Pad 0 has no sources and pad 1 only a click; filter type 3 leaves the click unfiltered.
TEST (EngineRender, VoiceStopsContributingAfterItsLastSample)
{
    Engine e;
    e.pads[0].oscLevel = 0.0f; // no sources: the voice ends on its first sample
    e.pads[0].click = 0.0f;
    e.pads[1].oscLevel = 0.0f;
    e.pads[1].click = 1.0f;
    e.pads[1].filterType = 3;
    e.noteOn (36, 1.0f);
    e.noteOn (37, 1.0f);

    Buffers b (2000);
    e.render (b.left.data(), b.right.data(), b.send.data(), 2000);
    EXPECT_EQ (countActive (e), 0);
    EXPECT_GT (b.left[0], 0.0f);

    int last = 0;
    for (int i = 0; i < 2000; ++i)
        if (b.left[i] != 0.0f)
            last = i;
    // The click tail lasts beyond 100 samples but ends before the buffer does, so the last samples
    // stay zero.
    EXPECT_GT (last, 100);
    EXPECT_LT (last, 1999);
}

// A render of zero samples, even with null buffers, copies each voice's current pad sound into it
// and recomputes its coefficients. It leaves the running state (envelopes, phases, age, filter
// memory) as it was.
TEST (EngineRender, ZeroSamplesStillRetunesSoundingVoices)
{
    Engine e = longSoundEngine();
    e.noteOn (38, 1.0f);
    e.noteOn (36, 1.0f);
    Buffers b (64);
    e.render (b.left.data(), b.right.data(), b.send.data(), 64);

    const drum::Voice before = e.voices[0];
    e.pads[2].decay = 1.0f;
    e.pads[2].pitch = 400.0f;
    e.render (nullptr, nullptr, nullptr, 0);

    const auto& v = e.voices[0];
    EXPECT_TRUE (v.sound == e.pads[2]);
    EXPECT_NE (v.ampCoef, before.ampCoef);
    EXPECT_EQ (v.ampEnv, before.ampEnv);
    EXPECT_EQ (v.phase1, before.phase1);
    EXPECT_EQ (v.age, before.age);
    EXPECT_EQ (v.svfIc1, before.svfIc1);

    // The other voice's pad did not change, nor did its sound.
    EXPECT_TRUE (e.voices[1].sound == e.pads[0]);

    // The new pitch sounds from the next sample on.
    e.render (b.left.data(), b.right.data(), b.send.data(), 1);
    // With no pitch envelope and ratio 1, the next sample's frequency is exactly the new pitch of
    // 400.
    EXPECT_EQ (v.currentFreq, 400.0f);
}

// A pad with no sound still returns its index and takes a voice, which ends on its first rendered
// sample.
TEST (EngineRender, SilentPadSoundTakesAVoiceThatEndsAtOnce)
{
    Engine e;
    e.pads[5].oscLevel = 0.0f;
    EXPECT_EQ (e.noteOn (41, 1.0f), 5);
    EXPECT_EQ (countActive (e), 1);

    Buffers b (16);
    e.render (b.left.data(), b.right.data(), b.send.data(), 16);
    EXPECT_EQ (countActive (e), 0);
    // The voice lived exactly one sample at the default rate of 48000.
    EXPECT_EQ (e.voices[0].age, 1.0f / 48000.0f);
}
