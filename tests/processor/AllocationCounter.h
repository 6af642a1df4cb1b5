#pragma once

#include <cstddef>

/** Counts heap allocations made by the calling thread while an instance is alive. The
    test binary replaces malloc and the global operator new to make this possible, or, under
    a sanitizer that owns the heap, hooks into that sanitizer's allocator. */
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    size_t getCount() const;

    /** False where the heap belongs to a sanitizer that refused the hooks. */
    static bool isAvailable();

private:
    size_t startCount;
};
