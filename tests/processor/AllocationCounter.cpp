#include "AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

// AddressSanitizer and ThreadSanitizer bring their own allocator and must keep it: replacing
// malloc under them breaks their start-up. They tell hooks of every allocation instead.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define RUMBELO_SANITIZER_OWNS_HEAP 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  #define RUMBELO_SANITIZER_OWNS_HEAP 1
 #endif
#endif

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

#ifdef RUMBELO_SANITIZER_OWNS_HEAP

// The sanitizers' common runtime calls these on the allocating thread for every heap block,
// whether it came from malloc, calloc, realloc or any operator new. Their own bookkeeping
// bypasses the hooks, so only the program's allocations are seen. GCC ships no header for
// this part of the interface.
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*onMalloc) (const volatile void*, size_t),
                                                          void (*onFree) (const volatile void*));

namespace
{
void onMalloc (const volatile void*, size_t)
{
    count();
}

void onFree (const volatile void*) {}

const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onMalloc, onFree) != 0;
} // namespace

bool ScopedAllocationCounter::isAvailable()
{
    return hooksInstalled;
}

#else

// JUCE's containers allocate through malloc and realloc, the standard library through
// operator new, which lands in malloc too; counting malloc, calloc and realloc therefore
// sees every heap allocation of the thread. The real work stays with the C library.
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void __libc_free (void*);
}

bool ScopedAllocationCounter::isAvailable()
{
    return true;
}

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
