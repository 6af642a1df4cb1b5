#include "RandomSound.h"
#include "RumbeloProcessor.h"

#include <cmath>

namespace drum
{

PadSound makeRandomSound (juce::Random& random, const PadSound& current)
{
    // Single precision, in exactly this operation order, so that a seed gives the same sound
    // on every machine. `randomLog` spreads evenly over octaves, `randomLinear` over the range.
    const auto randomLog = [&random] (float a, float b) { return a * std::pow (b / a, random.nextFloat()); };
    const auto randomLinear = [&random] (float a, float b) { return a + (b - a) * random.nextFloat(); };

    // A conditional field spends one number on the decision; the value takes a second number
    // only when it is drawn, so a fixed value leaves the next number to the next field.
    const auto below = [&random] (float threshold) { return random.nextFloat() < threshold; };

    auto sound = current;
    sound.wave1 = random.nextInt (4);
    sound.wave2 = random.nextInt (4);
    sound.pitch = randomLog (35.0f, 1200.0f);
    sound.pitchEnv = below (0.7f) ? randomLinear (0.0f, 36.0f) : 0.0f;
    sound.pitchDecay = randomLog (0.005f, 0.25f);
    sound.oscLevel = below (0.2f) ? 0.0f : randomLinear (0.5f, 1.0f);
    sound.detune = (float) juce::roundToInt (randomLinear (-12.0f, 24.0f));
    sound.mix = randomLinear (0.0f, 0.7f);
    sound.fm = below (0.4f) ? randomLinear (0.0f, 0.7f) : 0.0f;
    sound.ring = below (0.3f) ? randomLinear (0.0f, 0.8f) : 0.0f;
    sound.noiseType = random.nextInt (4);
    sound.noise = below (0.4f) ? 0.0f : randomLinear (0.2f, 1.0f);

    // Without oscillators the noise is all there is, so it plays at full level.
    if (sound.oscLevel == 0.0f)
        sound.noise = 1.0f;

    sound.noiseColour = randomLinear (0.2f, 0.9f);
    sound.noiseDecay = randomLog (0.03f, 0.8f);
    sound.click = randomLinear (0.0f, 0.5f);
    sound.filterType = random.nextInt (3);

    // A high-pass (2) above 6 kHz would leave little but hiss.
    sound.cutoff = sound.filterType == 2 ? randomLog (100.0f, 6000.0f) : randomLog (400.0f, 14000.0f);
    sound.resonance = randomLinear (0.0f, 0.7f);
    sound.filterEnv = below (0.5f) ? randomLinear (-0.4f, 0.6f) : 0.0f;
    sound.filterDecay = randomLog (0.01f, 0.4f);
    sound.attack = below (0.85f) ? 0.0f : randomLog (0.002f, 0.05f);
    sound.decay = randomLog (0.05f, 1.2f);
    sound.drive = below (0.5f) ? randomLinear (0.0f, 0.6f) : 0.0f;
    return sound;
}

} // namespace drum

void RumbeloProcessor::randomisePad (int pad)
{
    // readPadSound has no parameters to read for another pad; draw nothing for it either.
    if (! juce::isPositiveAndBelow (pad, drum::numPads))
        return;

    applyPadSound (pad, drum::makeRandomSound (random, readPadSound (pad)));
}
