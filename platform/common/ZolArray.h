#pragma once

#include "common/ZolObjectP.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

/// A shared array of plain values whose length is fixed at creation. It is one allocation, and a contiguous range,
/// so `*array` converts to a std::span.
template <class T>
class ZolArray final : public ZolIDisposable {
    static_assert(std::is_trivial_v<T> && alignof(T) <= alignof(ZolIDisposable));

public:
    /// `count` zeros, to be filled through GetData.
    static ZolObjectP<ZolArray> Create(std::size_t count = 0) { return ZolAdopt(new (Room{count}) ZolArray(count)); }

    static ZolObjectP<ZolArray> Create(std::span<const T> values)
    {
        auto array = Create(values.size());
        std::ranges::copy(values, array->GetData());
        return array;
    }

    std::size_t GetCount() const noexcept { return m_count; }
    T* GetData() noexcept { return reinterpret_cast<T*>(this + 1); }
    const T* GetData() const noexcept { return reinterpret_cast<const T*>(this + 1); }
    std::span<const T> View() const noexcept { return {GetData(), m_count}; }

    const T* begin() const noexcept { return GetData(); }
    const T* end() const noexcept { return GetData() + m_count; }
    bool operator==(const ZolArray& other) const { return std::ranges::equal(*this, other); }

    static void operator delete(void* memory) noexcept { ::operator delete(memory); }

private:
    /// How many values lie behind the object.
    struct Room {
        std::size_t count;
    };

    static void* operator new(std::size_t size, Room room)
    {
        if (room.count > (PTRDIFF_MAX - size) / sizeof(T))
            throw std::bad_array_new_length();
        return ::operator new(size + room.count * sizeof(T));
    }

    explicit ZolArray(std::size_t count) noexcept : m_count(count)
    {
        std::uninitialized_value_construct_n(GetData(), count);
    }

    std::size_t m_count;
};

/// Binary values and the byte-array form of geometries travel in these.
using ZolByteArray = ZolArray<std::uint8_t>;
