#include "ExpectedLayout.h"
#include "HostedInstrument.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

// Listening through the host: every factory kit, chosen by a program change, plays its
// twelve pads one after the other and rings out. The takes are written as kit-<n>.wav into
// the working directory (the build folder under ctest) so that they can be heard too.
namespace
{

constexpr int numKits = 5;
constexpr std::array<int, expected::numPads> gmNotes{36, 37, 38, 39, 40, 41, 42, 45, 46, 48, 49, 56};
constexpr juce::uint8 hitVelocity = 100;

constexpr int hitSpacing = (int) hosted::sampleRate / 2; // samples between hits: 0.5 s
constexpr int tailLength = 3 * (int) hosted::sampleRate; // silence after the last hit's window: 3 s
constexpr int tailProbe = (int) hosted::sampleRate / 4;  // the end of the tail that must be quiet: 0.25 s
constexpr int takeLength = expected::numPads * hitSpacing + tailLength;
constexpr int dryLength = 960;     // samples: 20 ms, before the room's shortest delay (about 25 ms) answers
constexpr int attackLength = 2400; // samples: the first 50 ms of a hit

constexpr int hitStart (int pad)
{
    return pad * hitSpacing;
}

/** The frequency of the sine with the same ratio of slope energy to energy as this stretch
    of one channel (Hz): exact for a sine, an energy-weighted brightness for anything else. */
double rmsFrequency (const juce::AudioBuffer<float>& take, int channel, int start, int length)
{
    auto* samples = take.getReadPointer (channel, start);
    double energy = 0.0, slopeEnergy = 0.0;

    for (int i = 1; i < length; ++i)
    {
        energy += (double) samples[i] * samples[i];
        slopeEnergy += juce::square ((double) samples[i] - samples[i - 1]);
    }

    // A sine of frequency f has slopeEnergy / energy = 4 sin^2 (pi f / fs).
    return hosted::sampleRate / juce::MathConstants<double>::pi * std::asin (std::min (1.0, std::sqrt (slopeEnergy / (4.0 * energy))));
}

struct Take
{
    juce::AudioBuffer<float> audio;
    int program = -1; // the program the host reports after the change
};

/** Plays one kit in a fresh instance, so that no earlier take's room rings into it. */
Take playKit (int kit)
{
    Take take;
    take.audio.setSize (2, takeLength);
    take.audio.clear();

    auto instance = hosted::instantiate();

    if (instance == nullptr)
        return take;

    // The program change reaches the instrument with the next block.
    instance->setCurrentProgram (kit);
    hosted::render (*instance, {});
    take.program = instance->getCurrentProgram();

    for (int start = 0; start < takeLength; start += hosted::blockSize)
    {
        const int length = std::min (hosted::blockSize, takeLength - start);
        juce::MidiBuffer midi;

        for (int pad = 0; pad < expected::numPads; ++pad)
            if (hitStart (pad) >= start && hitStart (pad) < start + length)
                midi.addEvent (juce::MidiMessage::noteOn (10, gmNotes[(size_t) pad], hitVelocity), hitStart (pad) - start);

        auto block = hosted::render (*instance, midi, length);

        for (int ch = 0; ch < 2; ++ch)
            take.audio.copyFrom (ch, start, block, ch, 0, length);
    }

    return take;
}

juce::File wavFile (int kit)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile ("kit-" + juce::String (kit) + ".wav");
}

void writeWav (const juce::AudioBuffer<float>& audio, const juce::File& file)
{
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (stream->failedToOpen())
        return;

    // 32 bits makes the writer store floats, so a sample beyond full scale would show as such.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        juce::WavAudioFormat().createWriterFor (stream.get(), hosted::sampleRate, 2, 32, {}, 0));

    if (writer == nullptr)
        return;

    stream.release();
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

class HostedListen : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        for (int kit = 0; kit < numKits; ++kit)
        {
            takes[(size_t) kit] = playKit (kit);
            writeWav (takes[(size_t) kit].audio, wavFile (kit));
        }
    }

    static void TearDownTestSuite()
    {
        for (auto& take : takes)
            take.audio.setSize (0, 0);
    }

    static const juce::AudioBuffer<float>& audio (int kit) { return takes[(size_t) kit].audio; }

    static std::array<Take, numKits> takes;
};

std::array<Take, numKits> HostedListen::takes;

TEST_F (HostedListen, EachKitIsItsOwnProgramAndSound)
{
    for (int kit = 0; kit < numKits; ++kit)
    {
        EXPECT_EQ (takes[(size_t) kit].program, kit);

        // Noise is seeded per note, so a kit change that failed would repeat another take exactly.
        for (int other = 0; other < kit; ++other)
        {
            bool same = true;

            for (int ch = 0; ch < 2 && same; ++ch)
                same = std::equal (audio (kit).getReadPointer (ch), audio (kit).getReadPointer (ch) + takeLength,
                                   audio (other).getReadPointer (ch));

            EXPECT_FALSE (same) << "kits " << other << " and " << kit;
        }
    }
}

TEST_F (HostedListen, TakesAreFiniteAndWithinFullScale)
{
    for (int kit = 0; kit < numKits; ++kit)
    {
        int nonFinite = 0;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < takeLength; ++i)
                nonFinite += std::isfinite (audio (kit).getSample (ch, i)) ? 0 : 1;

        EXPECT_EQ (nonFinite, 0) << "kit " << kit;
        EXPECT_LE (audio (kit).getMagnitude (0, takeLength), 1.0f) << "kit " << kit;
    }
}

TEST_F (HostedListen, EveryPadIsHeard)
{
    constexpr float floor = 0.01f; // -40 dBFS
    constexpr float rise = 1.5f;   // over what still rang 10 ms before the hit (about 3.5 dB)
    constexpr int before = 480;    // samples: 10 ms

    for (int kit = 0; kit < numKits; ++kit)
        for (int pad = 0; pad < expected::numPads; ++pad)
        {
            SCOPED_TRACE ("kit " + std::to_string (kit) + " pad " + std::to_string (pad));
            const auto hit = audio (kit).getMagnitude (hitStart (pad), attackLength);
            EXPECT_GT (hit, floor);

            if (pad > 0)
            {
                EXPECT_GT (hit, rise * audio (kit).getMagnitude (hitStart (pad) - before, before));
            }
        }
}

TEST_F (HostedListen, TheTailRingsOut)
{
    for (int kit = 0; kit < numKits; ++kit)
    {
        auto quietestHit = 1.0f;

        for (int pad = 0; pad < expected::numPads; ++pad)
            quietestHit = std::min (quietestHit, audio (kit).getMagnitude (hitStart (pad), attackLength));

        // Three seconds after the last hit's window the room has fallen by far more than 60 dB.
        EXPECT_LT (audio (kit).getMagnitude (takeLength - tailProbe, tailProbe), 0.001f * quietestHit) << "kit " << kit;
    }
}

/** Right over left level (RMS) of a hit's first 20 ms, before the room answers. */
double rightOverLeft (const juce::AudioBuffer<float>& audio, int pad)
{
    return audio.getRMSLevel (1, hitStart (pad), dryLength) / audio.getRMSLevel (0, hitStart (pad), dryLength);
}

// Every kit keeps the base kit's panorama.
constexpr std::array<float, expected::numPads> pans{0.0f, 0.15f, 0.0f, -0.1f, 0.25f, -0.3f, 0.3f, 0.0f, 0.3f, 0.3f, -0.25f, 0.2f};

TEST_F (HostedListen, PannedPadsLeanToTheirSide)
{
    for (int kit = 0; kit < numKits; ++kit)
        for (int pad = 0; pad < expected::numPads; ++pad)
        {
            if (pans[(size_t) pad] != 0.0f)
            {
                EXPECT_EQ (rightOverLeft (audio (kit), pad) > 1.0, pans[(size_t) pad] > 0.0f)
                    << "kit " << kit << " pad " << pad;
            }
        }
}

// "Grundklang" gives every pad the same sine and keeps the panorama: the cleanest view of the
// constant-power pan law, right over left = tan ((pan + 1) pi / 4). What still rings from the
// previous hit and the output stage's tanh move the measured ratio by up to about 2.5 %.
TEST_F (HostedListen, GrundklangFollowsTheConstantPowerPanLaw)
{
    for (int pad = 0; pad < expected::numPads; ++pad)
    {
        const auto expectedRatio = std::tan ((pans[(size_t) pad] + 1.0) * juce::MathConstants<double>::pi / 4.0);
        EXPECT_NEAR (rightOverLeft (audio (4), pad), expectedRatio, 0.05 * expectedRatio) << "pad " << pad;
    }
}

TEST_F (HostedListen, ACentredHitIsEqualOnBothSidesUntilTheStereoRoomAnswers)
{
    // The bass drum is centred in every kit and opens the take, so nothing else rings yet.
    for (int kit = 0; kit < numKits; ++kit)
    {
        auto& take = audio (kit);
        EXPECT_TRUE (std::equal (take.getReadPointer (0), take.getReadPointer (0) + dryLength, take.getReadPointer (1)))
            << "kit " << kit;

        bool sameAfter = true;

        for (int i = dryLength; i < hitSpacing && sameAfter; ++i)
            sameAfter = take.getSample (0, i) == take.getSample (1, i);

        EXPECT_FALSE (sameAfter) << "kit " << kit << ": the room is stereo";
    }
}

TEST_F (HostedListen, BassDrumIsLowAndHiHatsAreHigh)
{
    constexpr int bassDrum = 0, closedHiHat = 6, openHiHat = 8;

    // Brightness in Hz over each hit's first 20 ms. "Industrie" and "Weltraum" add FM and
    // drive to the bass drum; "Weltraum" band-passes its hi-hats and starts that filter
    // 2.1 octaves below 6 kHz.
    const struct
    {
        int kit;
        double bassDrumBelow, hiHatsAbove;
    } cases[]{{0, 500.0, 5000.0}, {1, 500.0, 4000.0}, {2, 1000.0, 5000.0}, {3, 1000.0, 1000.0}};

    for (auto& c : cases)
    {
        SCOPED_TRACE ("kit " + std::to_string (c.kit));
        EXPECT_LT (rmsFrequency (audio (c.kit), 0, hitStart (bassDrum), dryLength), c.bassDrumBelow);
        EXPECT_GT (rmsFrequency (audio (c.kit), 0, hitStart (closedHiHat), dryLength), c.hiHatsAbove);
        EXPECT_GT (rmsFrequency (audio (c.kit), 0, hitStart (openHiHat), dryLength), c.hiHatsAbove);
    }
}

TEST_F (HostedListen, GrundklangPlaysTheBasicSineOnEveryPad)
{
    for (int pad = 0; pad < expected::numPads; ++pad)
        EXPECT_NEAR (rmsFrequency (audio (4), 0, hitStart (pad), dryLength), 200.0, 4.0) << "pad " << pad;
}

TEST_F (HostedListen, TakesAreWrittenAsWav)
{
    for (int kit = 0; kit < numKits; ++kit)
    {
        SCOPED_TRACE ("kit " + std::to_string (kit));
        std::unique_ptr<juce::AudioFormatReader> reader (
            juce::WavAudioFormat().createReaderFor (wavFile (kit).createInputStream().release(), true));
        ASSERT_NE (reader, nullptr);

        EXPECT_EQ (reader->sampleRate, hosted::sampleRate);
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_EQ (reader->lengthInSamples, takeLength);

        juce::AudioBuffer<float> read (2, takeLength);
        reader->read (&read, 0, takeLength, 0, true, true);

        for (int ch = 0; ch < 2; ++ch)
            EXPECT_TRUE (std::equal (read.getReadPointer (ch), read.getReadPointer (ch) + takeLength,
                                     audio (kit).getReadPointer (ch)));
    }
}

} // namespace
