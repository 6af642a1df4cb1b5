#include "processor/RumbeloProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <vector>

// Hands arbitrary bytes to the restore, as a host would hand back a damaged or hostile
// project, and checks what must hold whatever the bytes: the restore returns, every parameter
// keeps a finite value inside its range, and the state saved afterwards restores to exactly
// the same values. The process runs under a decimal-comma global locale, as in a host that
// installed one, so the round trip also covers the numbers' text.

namespace
{

struct DecimalComma : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

struct Fixture
{
    juce::ScopedJuceInitialiser_GUI juce;
    RumbeloProcessor processor;
    juce::MemoryBlock start;
    std::vector<float> startValues;
    int startKit = 0;
    bool atStart = true;

    Fixture();
};

Fixture* fixture = nullptr;

void require (bool condition, const char* what)
{
    if (! condition)
    {
        std::fprintf (stderr, "state fuzzer: %s\n", what);
        std::abort();
    }
}

std::vector<float> rawValues (RumbeloProcessor& processor)
{
    std::vector<float> values;

    for (auto* p : processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);
        require (parameter != nullptr, "a parameter without a range");

        const auto raw = parameter->convertFrom0to1 (parameter->getValue());
        const auto& range = parameter->getNormalisableRange();
        require (std::isfinite (raw) && raw >= range.start && raw <= range.end, "a parameter outside its range");
        values.push_back (raw);
    }

    return values;
}

void restore (RumbeloProcessor& processor, const void* data, size_t size)
{
    processor.setStateInformation (data, (int) size);
}

Fixture::Fixture()
{
    processor.loadKit (3);
    processor.getStateInformation (start);
    startValues = rawValues (processor);
    startKit = processor.getCurrentProgram();
}

} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    std::locale::global (std::locale (std::locale::classic(), new DecimalComma));
    fixture = new Fixture(); // lives until the process ends, as JUCE's singletons do
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return -1;

    auto& processor = fixture->processor;

    // Every input meets the same start, so that a finding reproduces from its bytes alone.
    if (! fixture->atStart)
        restore (processor, fixture->start.getData(), fixture->start.getSize());

    restore (processor, data, size);
    const auto restored = rawValues (processor);
    const auto kit = processor.getCurrentProgram();

    // Most inputs are ignored as damaged; the start's own round trip needs no check.
    fixture->atStart = restored == fixture->startValues && kit == fixture->startKit;

    if (fixture->atStart)
        return 0;

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    restore (processor, fixture->start.getData(), fixture->start.getSize());
    restore (processor, saved.getData(), saved.getSize());
    const auto again = rawValues (processor);

    for (size_t i = 0; i < again.size(); ++i)
        if (again[i] != restored[i])
            std::fprintf (stderr, "state fuzzer: %s: %.9g restored, %.9g after saving and restoring\n",
                          processor.getParameters()[(int) i]->getName (64).toRawUTF8(), (double) restored[i], (double) again[i]);

    require (again == restored, "the saved state does not restore its own values");
    require (processor.getCurrentProgram() == kit, "the saved state does not restore its kit");
    return 0;
}
