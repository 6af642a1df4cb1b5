/*
 * Reads one field of a PadSound chosen by a PadParam and returns it as a float, so callers can
 * treat every pad setting alike. The integer fields (both waves, noise type, filter type and
 * group) are converted to float; the float fields are returned as stored.
 */
#include "PadFields.h"

namespace drum
{

// Each case maps one PadParam to the PadSound field of the same name, with no scaling or clamping.
float padFieldValue (const PadSound& s, PadParam param)
{
    switch (param)
    {
        case PadParam::wave1:
            return (float) s.wave1;
        case PadParam::pitch:
            return s.pitch;
        case PadParam::pitchEnv:
            return s.pitchEnv;
        case PadParam::pitchDecay:
            return s.pitchDecay;
        case PadParam::oscLevel:
            return s.oscLevel;
        case PadParam::wave2:
            return (float) s.wave2;
        case PadParam::detune:
            return s.detune;
        case PadParam::mix:
            return s.mix;
        case PadParam::fm:
            return s.fm;
        case PadParam::ring:
            return s.ring;
        case PadParam::noiseType:
            return (float) s.noiseType;
        case PadParam::noise:
            return s.noise;
        case PadParam::noiseColour:
            return s.noiseColour;
        case PadParam::noiseDecay:
            return s.noiseDecay;
        case PadParam::click:
            return s.click;
        case PadParam::filterType:
            return (float) s.filterType;
        case PadParam::cutoff:
            return s.cutoff;
        case PadParam::resonance:
            return s.resonance;
        case PadParam::filterEnv:
            return s.filterEnv;
        case PadParam::filterDecay:
            return s.filterDecay;
        case PadParam::attack:
            return s.attack;
        case PadParam::decay:
            return s.decay;
        case PadParam::drive:
            return s.drive;
        case PadParam::group:
            return (float) s.group;
        case PadParam::level:
            return s.level;
        case PadParam::pan:
            return s.pan;
        case PadParam::velocity:
            return s.velocity;
        case PadParam::room:
            return s.room;
    }

    // Reached only by a value outside the listed enumerators, such as one cast from an
    // out-of-range integer; such a value reads as 0.
    return 0.0f;
}

} // namespace drum
