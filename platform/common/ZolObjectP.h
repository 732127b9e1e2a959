#pragma once

#include "common/ZolIDisposable.h"

#include <cstddef>
#include <type_traits>
#include <utility>

/// Raises "ZOL_2_BADPARAMETER": something that is needed is missing.
[[noreturn]] void ZolThrowBadParameter();

/// Holds one reference to a ZolIDisposable, or nothing. Dereferencing an empty holder raises "ZOL_2_BADPARAMETER".
///
/// A holder can be copied, moved and destroyed where T is only forward-declared.
template <class T>
class ZolObjectP {
public:
    ZolObjectP() noexcept = default;
    ZolObjectP(std::nullptr_t) noexcept {}

    /// Shares an object that already has an owner. For a new object use ZolMake or ZolAdopt.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ZolObjectP(U* object) noexcept : m_object(object), m_counted(object)
    {
        Share();
    }

    /// Points at `part` and keeps alive what `owner` does, which in turn must keep `part` alive.
    template <class U>
    ZolObjectP(const ZolObjectP<U>& owner, T* part) noexcept
        : m_object(part), m_counted(part ? owner.m_counted : nullptr)
    {
        Share();
    }

    ZolObjectP(const ZolObjectP& other) noexcept : ZolObjectP(other, other.m_object) {}
    ZolObjectP(ZolObjectP&& other) noexcept { Swap(other); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ZolObjectP(ZolObjectP<U> other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)), m_counted(std::exchange(other.m_counted, nullptr))
    {
    }

    ZolObjectP& operator=(ZolObjectP other) noexcept
    {
        Swap(other);
        return *this;
    }

    ~ZolObjectP()
    {
        if (m_counted)
            m_counted->Release();
    }

    /// Takes over the caller's reference.
    static ZolObjectP Adopt(T* object) noexcept
    {
        ZolObjectP holder;
        holder.m_object = object;
        holder.m_counted = object;
        return holder;
    }

    /// Empties the holder and gives the caller one reference to the object, for handing across a C interface.
    [[nodiscard]] T* Detach() noexcept
    {
        const ZolObjectP held = std::move(*this);
        if (held)
            held.m_object->AddRef();
        return held.m_object;
    }

    /// The object, borrowed; null when the holder is empty.
    T* Peek() const noexcept { return m_object; }

    T* operator->() const
    {
        if (!m_object)
            ZolThrowBadParameter();
        return m_object;
    }

    T& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    template <class U>
    bool operator==(const ZolObjectP<U>& other) const noexcept
    {
        return m_object == other.m_object;
    }

    bool operator==(const T* object) const noexcept { return m_object == object; }

private:
    template <class U>
    friend class ZolObjectP;

    void Share() const noexcept
    {
        if (m_counted)
            m_counted->AddRef();
    }

    void Swap(ZolObjectP& other) noexcept
    {
        std::swap(m_object, other.m_object);
        std::swap(m_counted, other.m_counted);
    }

    T* m_object = nullptr;
    const ZolIDisposable* m_counted = nullptr;
};

/// Holds a new object: `return ZolAdopt(new KytClass(name));`
template <class T>
ZolObjectP<T> ZolAdopt(T* object) noexcept
{
    return ZolObjectP<T>::Adopt(object);
}

/// Creates an object through its public constructor.
template <class T, class... Arguments>
ZolObjectP<T> ZolMake(Arguments&&... arguments)
{
    return ZolAdopt(new T(std::forward<Arguments>(arguments)...));
}

/// The held object as a U; empty when it is of another type.
template <class U, class T>
ZolObjectP<U> ZolCast(const ZolObjectP<T>& holder) noexcept
{
    return ZolObjectP<U>(holder, dynamic_cast<U*>(holder.Peek()));
}

/// Dereferences a borrowed pointer the way a holder does: null raises "ZOL_2_BADPARAMETER".
template <class T>
T& ZolRequire(T* object)
{
    if (!object)
        ZolThrowBadParameter();
    return *object;
}
