#pragma once

#include <type_traits>
#include <typeinfo>

/// The object as a class that nothing derives from, or null when it is of another. For such a class a comparison of
/// types finds what a dynamic_cast finds, without searching the hierarchy.
template <class Final, class Base>
const Final* FinalCast(const Base* object)
{
    static_assert(std::is_final_v<Final> && std::is_base_of_v<Base, Final>);
    return object && typeid(*object) == typeid(Final) ? static_cast<const Final*>(object) : nullptr;
}
