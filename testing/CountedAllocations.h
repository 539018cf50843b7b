#pragma once

// Include in exactly one source file of a test program whose tests measure memory through
// qvtest::AllocationCounter: it replaces the global operator new and delete of the program with
// ones that count. Sizes are taken from the allocator (malloc_usable_size), so every form of delete
// takes back what its new counted; under the sanitizers the memory still comes from their malloc.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <malloc.h>

#include "testing/AllocationCounter.h"

// GCC sees free() given what the replaced operator new returned; here that is the contract.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace qvtest::counted {

inline void* allocate(std::size_t size, std::size_t alignment)
{
    void* p = alignment > alignof(std::max_align_t)
        ? std::aligned_alloc(alignment, (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment)
        : std::malloc(size ? size : 1);
    if (p) AllocationCounter::allocated(malloc_usable_size(p));
    return p;
}

inline void release(void* p) noexcept
{
    if (!p) return;
    AllocationCounter::freed(malloc_usable_size(p));
    std::free(p);
}

}  // namespace qvtest::counted

void* operator new(std::size_t size)
{
    if (void* p = qvtest::counted::allocate(size, 0)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return ::operator new(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (void* p = qvtest::counted::allocate(size, std::size_t(alignment))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return ::operator new(size, alignment);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return qvtest::counted::allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return qvtest::counted::allocate(size, 0);
}
void operator delete(void* p) noexcept
{
    qvtest::counted::release(p);
}
void operator delete[](void* p) noexcept
{
    qvtest::counted::release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    qvtest::counted::release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    qvtest::counted::release(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    qvtest::counted::release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    qvtest::counted::release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    qvtest::counted::release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    qvtest::counted::release(p);
}

#pragma GCC diagnostic pop
