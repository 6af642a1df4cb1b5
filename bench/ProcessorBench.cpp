#include "processor/ParameterLayout.h"
#include "processor/RumbeloProcessor.h"
#include "tests/processor/ProcessorInspector.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
constexpr double sampleRate = 48000.0;

// Every source of every pad switched on and ringing for seconds: the costliest sound
// the parameters allow, so that 24 voices are always busy.
void makeEveryPadHeavy (RumbeloProcessor& p)
{
    using P = drum::PadParam;

    const std::pair<P, float> heavy[] = {
        {P::wave1, 2},
        {P::wave2, 3},
        {P::oscLevel, 1},
        {P::mix, 0.5f},
        {P::fm, 0.7f},
        {P::ring, 0.5f},
        {P::noiseType, 1},
        {P::noise, 1},
        {P::noiseDecay, 3},
        {P::click, 1},
        {P::filterType, 1},
        {P::resonance, 0.9f},
        {P::filterEnv, 0.5f},
        {P::filterDecay, 2},
        {P::attack, 0.001f},
        {P::decay, 5},
        {P::drive, 1},
        {P::group, 0},
        {P::room, 1},
        {P::pitchEnv, 24},
        {P::pitchDecay, 1},
    };

    for (int pad = 0; pad < drum::numPads; ++pad)
        for (const auto& [param, value] : heavy)
            setRaw (p, drum::padParameterId (pad, param), value);
}

// A dense stream: a note-on every 64 samples (at least one per block) walking through the
// pads and the chromatic range, with ignored controllers, pitch bend and note-offs between.
void fillBlockMidi (juce::MidiBuffer& midi, int numSamples, int& noteIndex)
{
    static constexpr int notes[] = {36, 37, 38, 39, 40, 41, 42, 45, 46, 48, 49, 56, 60, 72, 84, 96};
    midi.clear();
    const int noteOns = std::max (1, numSamples / 64);

    for (int i = 0; i < noteOns; ++i)
    {
        const int position = i * numSamples / noteOns;
        const int note = notes[noteIndex++ % (int) std::size (notes)];
        midi.addEvent (juce::MidiMessage::noteOn (10, note, (juce::uint8) (64 + noteIndex % 64)), position);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, noteIndex % 128), position);
        midi.addEvent (juce::MidiMessage::pitchWheel (1, (noteIndex * 97) % 16384), position);
        midi.addEvent (juce::MidiMessage::noteOff (10, note), position);
    }
}

void processBlockUnderFullLoad (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    RumbeloProcessor p;
    makeEveryPadHeavy (p);
    p.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    int noteIndex = 0;

    // Fill all 24 voices before measuring.
    for (int i = 0; i < 24; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (10, 36 + i % 12, (juce::uint8) 127), 0);

    p.processBlock (buffer, midi);

    double processingSeconds = 0.0;

    for (auto _ : state)
    {
        fillBlockMidi (midi, blockSize, noteIndex);

        const auto start = std::chrono::steady_clock::now();
        p.processBlock (buffer, midi);
        processingSeconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    int active = 0;

    for (const auto& voice : RumbeloProcessorInspector::engine (p).voices)
        active += voice.active ? 1 : 0;

    // Seconds of processBlock per second of audio: below 1 keeps up with real time.
    const double audioSeconds = (double) state.iterations() * blockSize / sampleRate;
    state.counters["RTF"] = processingSeconds / audioSeconds;
    state.counters["voices"] = active;
}
} // namespace

BENCHMARK (processBlockUnderFullLoad)->Arg (32)->Arg (128)->Arg (512)->Unit (benchmark::kMicrosecond);
