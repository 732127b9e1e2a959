// The program's own operator new and wmemcmp, which count the work of each thread for Growth.h. The libraries'
// calls come here too, since a program's definitions come before those of the libraries that it loads.

#include "support/Growth.h"

#include <cstdlib>
#include <cwchar>
#include <new>

namespace {

thread_local std::uint64_t work = 0;

}  // namespace

std::uint64_t CountWork() noexcept
{
    return work;
}

void* operator new(std::size_t size)
{
    ++work;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

// Those of the standard library would allocate elsewhere than the delete below frees.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept
{
    return ::operator new(size, nothrow);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

extern "C" int wmemcmp(const wchar_t* left, const wchar_t* right, std::size_t count) noexcept
{
    ++work;
    for (std::size_t index = 0; index < count; ++index)
        if (left[index] != right[index])
            return left[index] < right[index] ? -1 : 1;
    return 0;
}
