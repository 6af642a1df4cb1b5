#include "editor/SoundDisplay.h"
#include "processor/FactoryKits.h"

#include <benchmark/benchmark.h>

namespace
{
void setValue (RumbeloProcessor& processor, drum::PadParam param, float value)
{
    auto* parameter = processor.getPadParameter (0, param);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// The dearest hit the display can meet: every source on, metallic noise, full drive,
// and decays long enough that the render runs into its 3 s (96000 sample) cap.
void makeLongestHit (RumbeloProcessor& processor)
{
    using P = drum::PadParam;
    setValue (processor, P::decay, 5.0f);
    setValue (processor, P::noiseDecay, 3.0f);
    setValue (processor, P::noise, 1.0f);
    setValue (processor, P::noiseType, 1.0f);
    setValue (processor, P::click, 1.0f);
    setValue (processor, P::fm, 1.0f);
    setValue (processor, P::ring, 1.0f);
    setValue (processor, P::mix, 0.5f);
    setValue (processor, P::drive, 1.0f);
    setValue (processor, P::resonance, 0.9f);
    setValue (processor, P::filterType, 1.0f);
    setValue (processor, P::filterEnv, 1.0f);
}
} // namespace

// One re-render per iteration, as while a knob of the selected pad turns (every 33 ms at most).
static void soundDisplayRenderOfTheLongestHit (benchmark::State& state)
{
    RumbeloProcessor processor;
    makeLongestHit (processor);
    SoundDisplay display (processor);
    display.setSize (1068, 104);
    float pitch = 200.0f;

    for (auto _ : state)
    {
        pitch = pitch == 200.0f ? 200.01f : 200.0f; // the smallest step of the pitch knob
        setValue (processor, drum::PadParam::pitch, pitch);
        benchmark::DoNotOptimize (display.refresh());
    }

    if (display.getLengthSeconds() != 3.0f)
        state.SkipWithError ("the hit did not reach the 3 s cap");
}
BENCHMARK (soundDisplayRenderOfTheLongestHit)->Unit (benchmark::kMillisecond);

// Renders the 60 factory sounds in turn, each passed through `adjust` first.
template <typename Adjust>
void renderFactorySounds (benchmark::State& state, Adjust adjust)
{
    RumbeloProcessor processor;
    SoundDisplay display (processor);
    display.setSize (1068, 104);
    int next = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        auto sound = drum::makeKitPreset (next / drum::numPads, next % drum::numPads);
        adjust (sound);
        processor.applyPadSound (0, sound);
        next = (next + 1) % (drum::numKits * drum::numPads);
        state.ResumeTiming();

        benchmark::DoNotOptimize (display.refresh());
    }
}

// What the display renders while a musician browses the kits, from short hi-hats to the
// long cymbals.
static void soundDisplayRenderOfEveryFactorySound (benchmark::State& state)
{
    renderFactorySounds (state, [] (drum::PadSound&) {});
}
BENCHMARK (soundDisplayRenderOfEveryFactorySound)->Unit (benchmark::kMillisecond);

// Each factory sound with its decays at their longest, so that every render runs (nearly)
// the full 3 s of 96000 samples: the longest hit of an ordinary sound.
static void soundDisplayRenderOfEveryFactorySoundAtItsLongest (benchmark::State& state)
{
    renderFactorySounds (state, [] (drum::PadSound& sound)
    {
        sound.decay = 5.0f;
        sound.noiseDecay = 3.0f;
    });
}
BENCHMARK (soundDisplayRenderOfEveryFactorySoundAtItsLongest)->Unit (benchmark::kMillisecond);

// The repaint that follows each render, at the display's size in the editor.
static void soundDisplayPaint (benchmark::State& state)
{
    RumbeloProcessor processor;
    makeLongestHit (processor);
    SoundDisplay display (processor);
    display.setSize (1068, 104);
    display.refresh();
    juce::Image image (juce::Image::ARGB, 1068, 104, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        display.paintEntireComponent (g, false);
    }
}
BENCHMARK (soundDisplayPaint)->Unit (benchmark::kMillisecond);
