/*
 * Sets up the processor: it builds the parameter tree, caches a pointer to each pad parameter and
 * its raw atomic value once, and prepares the voices, reverb, buffers and output gain for a sample
 * rate. readPadSound turns one pad's raw values into a PadSound, rounding choice values to
 * indices. syncEngine copies all twelve pads into the engine, together with the selected pad, the
 * room size and the gain target. The cached pointers spare these reads any ID lookup, and
 * prepareToPlay reserves the MIDI buffers ahead of time.
 */
#include "RumbeloProcessor.h"

#include "ParameterLayout.h"
#include "../editor/RumbeloEditor.h"

#include <cmath>

namespace
{
// A MidiBuffer keeps an event of up to 3 bytes in at most 9: its position, its size, its bytes.
constexpr size_t shortEventBytes = 9;

// Room for about 450 notes that the editor posts between two blocks.
constexpr size_t editorEventBytes = 4096;

// Halves away from zero, then into 0..last; a NaN gives 0.
int choiceIndex (float raw, int last)
{
    // For example, 1.5 gives 2; 3.6 with last 2 gives 2; -0.4 rounds to -0 and gives 0.
    const float rounded = std::round (raw);
    return rounded > 0.0f ? (int) std::min (rounded, (float) last) : 0;
}
} // namespace

RumbeloProcessor::RumbeloProcessor() :
    AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
    apvts (*this, nullptr, stateType, createLayout())
{
    // Same loops and IDs as createLayout, so every slot is filled; readPadSound dereferences them
    // without a check.
    for (int pad = 0; pad < drum::numPads; ++pad)
    {
        for (int j = 0; j < drum::numPadParams; ++j)
        {
            const auto id = drum::padParameterId (pad, (drum::PadParam) j);
            padParameters[pad][j] = apvts.getParameter (id);
            padParameterValues[pad][j] = apvts.getRawParameterValue (id);
        }
    }

    selectedPadParameter = apvts.getParameter ("pad");
    selectedPadValue = apvts.getRawParameterValue ("pad");
    roomSizeValue = apvts.getRawParameterValue ("roomSize");
    gainValue = apvts.getRawParameterValue ("gain");
}

RumbeloProcessor::~RumbeloProcessor() = default;

const juce::String RumbeloProcessor::getName() const
{
    return "Rumbelos Haven";
}

void RumbeloProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // The voices' filters and envelopes need at least 8 kHz to stay stable.
    const float voiceRate = juce::jmax (8000.0f, (float) sampleRate);

    for (auto& voice : engine.voices)
    {
        voice.sampleRate = voiceRate;
        // A re-prepare silences every voice before its coefficients change to the new rate.
        voice.active = false;
        voice.updateCoefficients();
    }

    reverb.setSampleRate (sampleRate);
    reverb.reset();
    // -1 lies outside roomSize's 0..1, so the syncEngine call below always sends the freshly reset
    // reverb its parameters.
    lastRoomSize = -1.0f;
    // Two channels, and at least one sample even when the host announces zero.
    roomBuffer.setSize (2, juce::jmax (maximumExpectedSamplesPerBlock, 1));
    editorEvents.ensureSize (editorEventBytes);
    // Room for a full chunk of 64 host events at 9 bytes (576) plus all the editor may post
    // (4096): 4672 bytes.
    keyboardChunk.ensureSize ((size_t) keyboardChunkEvents * shortEventBytes + editorEventBytes);

    outputGain.reset (sampleRate, 0.02); // 20 ms ramps, no zipper noise
    // Starts on the current gain with no ramp, so the first block does not fade in.
    outputGain.setCurrentAndTargetValue (juce::Decibels::decibelsToGain (gainValue->load()));

    keyboardState.reset();
    // Called last, once voice rates and lastRoomSize are set, so the engine starts from the
    // parameters' current values.
    syncEngine();
}

void RumbeloProcessor::releaseResources()
{
}

double RumbeloProcessor::getTailLengthSeconds() const
{
    return 3.0;
}

bool RumbeloProcessor::acceptsMidi() const
{
    return true;
}

bool RumbeloProcessor::producesMidi() const
{
    return false;
}

juce::AudioProcessorEditor* RumbeloProcessor::createEditor()
{
    return new RumbeloEditor (*this);
}

bool RumbeloProcessor::hasEditor() const
{
    return true;
}

bool RumbeloProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    // Any other output layout is refused.
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

drum::PadSound RumbeloProcessor::readPadSound (int pad) const
{
    // No range check: pad must be 0..11, as syncEngine's loop and randomisePad's check ensure.
    const auto* const* raw = padParameterValues[pad];
    const auto value = [raw] (drum::PadParam p)
    { return raw[(int) p]->load(); };
    const auto choice = [&value] (drum::PadParam p, int last)
    { return choiceIndex (value (p), last); };

    using P = drum::PadParam;
    drum::PadSound s;
    // The last indices follow specFor's lists: four waves, noise types and groups; three filter
    // types.
    s.wave1 = choice (P::wave1, 3);
    s.pitch = value (P::pitch);
    s.pitchEnv = value (P::pitchEnv);
    s.pitchDecay = value (P::pitchDecay);
    s.oscLevel = value (P::oscLevel);
    s.wave2 = choice (P::wave2, 3);
    s.detune = value (P::detune);
    s.mix = value (P::mix);
    s.fm = value (P::fm);
    s.ring = value (P::ring);
    s.noiseType = choice (P::noiseType, 3);
    s.noise = value (P::noise);
    s.noiseColour = value (P::noiseColour);
    s.noiseDecay = value (P::noiseDecay);
    s.click = value (P::click);
    s.filterType = choice (P::filterType, 2);
    s.cutoff = value (P::cutoff);
    s.resonance = value (P::resonance);
    s.filterEnv = value (P::filterEnv);
    s.filterDecay = value (P::filterDecay);
    s.attack = value (P::attack);
    s.decay = value (P::decay);
    s.drive = value (P::drive);
    s.group = choice (P::group, 3);
    s.level = value (P::level);
    s.pan = value (P::pan);
    s.velocity = value (P::velocity);
    s.room = value (P::room);
    return s;
}

int RumbeloProcessor::getSelectedPad() const
{
    // Rounded, then clamped, so even an out-of-range raw value names a real pad.
    return juce::jlimit (0, drum::numPads - 1, juce::roundToInt (selectedPadValue->load()));
}

juce::RangedAudioParameter* RumbeloProcessor::getPadParameter (int pad, drum::PadParam param) const
{
    // An out-of-range pad or PadParam gives nullptr, and applyPadSound then skips that field.
    if (! juce::isPositiveAndBelow (pad, drum::numPads) || ! juce::isPositiveAndBelow ((int) param, drum::numPadParams))
        return nullptr;

    return padParameters[pad][(int) param];
}

void RumbeloProcessor::syncEngine()
{
    for (int pad = 0; pad < drum::numPads; ++pad)
        engine.pads[pad] = readPadSound (pad);

    engine.selectedPad = getSelectedPad();

    const float roomSize = roomSizeValue->load();

    // New reverb parameters restart its internal smoothing, so only send real changes.
    // JUCE 7.0.5's approximatelyEqual scales epsilon by max (a, b) rather than the larger
    // magnitude and has no special case for infinities; for "roomSize" (0..1, and the -1
    // that forces an update) both rules give the same answer.
    if (! juce::approximatelyEqual (roomSize, lastRoomSize))
    {
        lastRoomSize = roomSize;

        juce::Reverb::Parameters room;
        // Maps 0..1 onto 0.3..0.95; the default 0.45 gives 0.5925. The reverb is set fully wet,
        // with no dry part.
        room.roomSize = roomSize * 0.65f + 0.3f;
        room.damping = 0.45f;
        room.wetLevel = 0.9f;
        room.dryLevel = 0.0f;
        room.width = 1.0f;
        room.freezeMode = 0.0f;
        reverb.setParameters (room);
    }

    // Set on every call; the SmoothedValue ramps to it over the 20 ms set in prepareToPlay.
    outputGain.setTargetValue (juce::Decibels::decibelsToGain (gainValue->load()));
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The entry point JUCE's plugin wrappers call for each new instance; the caller takes
    // ownership.
    return new RumbeloProcessor();
}
