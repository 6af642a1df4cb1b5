#include "AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

// JUCE's containers allocate through malloc and realloc, the standard library through
// operator new, which lands in malloc too; counting malloc, calloc and realloc therefore
// sees every heap allocation of the thread. The real work stays with the C library.
// AddressSanitizer replaces the allocator itself, so under it nothing is counted.
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void __libc_free (void*);
}

namespace
{
thread_local bool counting = false;
thread_local size_t allocations = 0;

void count()
{
    if (counting)
        ++allocations;
}
} // namespace

ScopedAllocationCounter::ScopedAllocationCounter() :
    startCount (allocations)
{
    counting = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    counting = false;
}

size_t ScopedAllocationCounter::getCount() const
{
    return allocations - startCount;
}

bool ScopedAllocationCounter::isAvailable()
{
#ifdef __SANITIZE_ADDRESS__
    return false;
#else
    return true;
#endif
}

#ifndef __SANITIZE_ADDRESS__

extern "C"
{
    void* malloc (size_t size)
    {
        count();
        return __libc_malloc (size);
    }

    void* calloc (size_t num, size_t size)
    {
        count();
        return __libc_calloc (num, size);
    }

    void* realloc (void* p, size_t size)
    {
        count();
        return __libc_realloc (p, size);
    }

    void free (void* p)
    {
        __libc_free (p);
    }
}

void* operator new (size_t size)
{
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* operator new[] (size_t size)
{
    return operator new (size);
}

void* operator new (size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc (size == 0 ? 1 : size);
}

void* operator new[] (size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc (size == 0 ? 1 : size);
}

void* operator new (size_t size, std::align_val_t alignment)
{
    count();
    void* p = nullptr;

    if (posix_memalign (&p, std::max ((size_t) alignment, sizeof (void*)), size == 0 ? 1 : size) != 0)
        throw std::bad_alloc();

    return p;
}

void* operator new[] (size_t size, std::align_val_t alignment)
{
    return operator new (size, alignment);
}

void operator delete (void* p, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete (void* p, size_t, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, size_t, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete (void* p) noexcept
{
    std::free (p);
}
void operator delete[] (void* p) noexcept
{
    std::free (p);
}
void operator delete (void* p, size_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, size_t) noexcept
{
    std::free (p);
}
#endif
