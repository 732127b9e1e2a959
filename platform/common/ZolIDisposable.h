#pragma once

#include <atomic>
#include <cstdint>

/// The base of every reference-counted object. A new object has one reference and is disposed of when the last one
/// is released. Leave the counting to ZolObjectP.
///
/// A final class of a shared library declares its destructor and defines it in that library's source. The library is
/// then the one place that holds the class's vtable: a cast to a final class may just compare vtable addresses, and
/// a provider, which keeps to itself every symbol it does not export, would otherwise hold a copy of its own that no
/// object made by the host points at.
class ZolIDisposable {
public:
    ZolIDisposable(const ZolIDisposable&) = delete;
    ZolIDisposable& operator=(const ZolIDisposable&) = delete;

    void AddRef() const noexcept { m_references.fetch_add(1, std::memory_order_relaxed); }

    void Release() const noexcept
    {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Dispose();
    }

    std::int32_t GetRefCount() const noexcept { return m_references.load(std::memory_order_relaxed); }

protected:
    ZolIDisposable() = default;
    virtual ~ZolIDisposable() = default;

    /// Runs when the last reference is released.
    virtual void Dispose() const noexcept;

private:
    mutable std::atomic<std::int32_t> m_references{1};
};

/// The name under which concrete classes, as opposed to interfaces, derive from the base.
using ZolDisposable = ZolIDisposable;
