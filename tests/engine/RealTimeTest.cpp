// The audio thread must not allocate: this binary counts every operator new while a
// window is open, and the engine's note and render calls run inside that window.

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace
{
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

void* operator new (std::size_t size)
{
    if (counting)
        ++allocations;

    if (void* p = std::malloc (size > 0 ? size : 1))
        return p;

    throw std::bad_alloc();
}

void operator delete (void* p) noexcept
{
    std::free (p);
}

void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}

TEST (EngineRealTime, NotesAndRenderingAllocateNothing)
{
    auto engine = std::make_unique<drum::Engine>();
    for (int pad = 0; pad < drum::numPads; ++pad)
    {
        auto& s = engine->pads[pad];
        s.wave1 = pad % 4;
        s.noiseType = pad % 4;
        s.noise = 0.5f;
        s.click = 0.5f;
        s.drive = 0.5f;
        s.filterEnv = 0.5f;
        s.group = pad % 3;
    }

    std::vector<float> left (512), right (512), send (512);

    // The counter sees an allocation made inside the window.
    counting = true;
    auto probe = std::make_unique<int> (1);
    counting = false;
    ASSERT_EQ (allocations.exchange (0), 1);

    counting = true;
    for (int round = 0; round < 3; ++round)
    {
        for (int note = 35; note <= 96; note += 2)
            engine->noteOn (note, 0.9f);

        engine->pads[round].cutoff = 300.0f * static_cast<float> (round + 1);
        engine->render (left.data(), right.data(), send.data(), 512);
        engine->render (left.data(), right.data(), send.data(), 0);
    }
    counting = false;

    EXPECT_EQ (allocations.load(), 0);
}
