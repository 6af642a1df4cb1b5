#pragma once

#include <cstddef>

/** Counts heap allocations made by the calling thread while an instance is alive. The
    test binary replaces the global operator new and delete to make this possible. */
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    size_t getCount() const;

    /** False where the heap belongs to a sanitizer and cannot be watched. */
    static bool isAvailable();

private:
    size_t startCount;
};
