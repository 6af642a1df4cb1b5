#include "engine/Engine.h"
#include "processor/FactoryKits.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace
{

constexpr float sampleRate = 48000.0f;
constexpr int blockSize = 256;

// The most expensive sound the engine can make: two squares with FM and ring modulation,
// metal or clap noise, a click, a resonant band-pass swept by its envelope, and drive.
// Decays of 5 s keep every source and envelope running between the restarts.
drum::PadSound heavySound (int pad)
{
    drum::PadSound s;
    s.wave1 = 3;
    s.wave2 = 3;
    s.pitch = 110.0f + 37.0f * static_cast<float> (pad);
    s.pitchEnv = 24.0f;
    s.pitchDecay = 1.0f;
    s.detune = 7.0f;
    s.mix = 0.4f;
    s.fm = 0.7f;
    s.ring = 0.5f;
    s.noiseType = pad % 2 == 0 ? 1 : 3;
    s.noise = 0.8f;
    s.noiseColour = 0.7f;
    s.noiseDecay = 3.0f;
    s.click = 1.0f;
    s.filterType = 1;
    s.cutoff = 800.0f;
    s.resonance = 0.9f;
    s.filterEnv = 0.8f;
    s.filterDecay = 2.0f;
    s.decay = 5.0f;
    s.drive = 0.8f;
    return s;
}

void reportRates (benchmark::State& state, int64_t samples, int64_t voiceSamples)
{
    state.counters["voiceSamples/s"] = benchmark::Counter (static_cast<double> (voiceSamples), benchmark::Counter::kIsRate);
    state.counters["realTime"] = benchmark::Counter (static_cast<double> (samples) / sampleRate, benchmark::Counter::kIsRate);
}

int countSounding (const drum::Engine& engine)
{
    int sounding = 0;
    for (const auto& voice : engine.voices)
        sounding += voice.active ? 1 : 0;
    return sounding;
}

// Renders blocks and plays all notes again every restartSamples, or when nothing sounds, so
// the load never drops. Voice-samples are counted per block from the voices sounding at its start.
void renderUnderLoad (benchmark::State& state, drum::Engine& engine, const std::vector<int>& notes, int restartSamples)
{
    std::vector<float> left (blockSize), right (blockSize), send (blockSize);
    int64_t samples = 0, voiceSamples = 0;
    int sinceRestart = restartSamples;

    for (auto _ : state)
    {
        if (sinceRestart >= restartSamples || countSounding (engine) == 0)
        {
            for (int note : notes)
                engine.noteOn (note, 1.0f);
            sinceRestart = 0;
        }

        const int sounding = countSounding (engine);

        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);
        std::fill (send.begin(), send.end(), 0.0f);
        engine.render (left.data(), right.data(), send.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::ClobberMemory();

        samples += blockSize;
        voiceSamples += static_cast<int64_t> (sounding) * blockSize;
        sinceRestart += blockSize;
    }

    reportRates (state, samples, voiceSamples);
}

void EngineFullLoad (benchmark::State& state)
{
    drum::Engine engine;
    std::vector<int> notes;

    for (int pad = 0; pad < drum::numPads; ++pad)
    {
        engine.pads[pad] = heavySound (pad);
        notes.push_back (drum::padTable[pad].gmNote);
        notes.push_back (drum::padTable[pad].gmNote);
    }

    renderUnderLoad (state, engine, notes, static_cast<int> (sampleRate) * 2);
}

void EngineLightBassDrum (benchmark::State& state)
{
    drum::Engine engine;
    engine.pads[0] = drum::makeKitPreset (0, 0); // the factory bass drum
    renderUnderLoad (state, engine, {36}, std::numeric_limits<int>::max());
}

} // namespace

BENCHMARK (EngineFullLoad);
BENCHMARK (EngineLightBassDrum);
