#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

/// One argument of a format: wide text, UTF-8 text, a character or a number. It borrows the text.
struct ZolFormatArgument {
    enum class Kind { Wide, Utf8, Character, Integer, Real };

    template <class T>
    ZolFormatArgument(const T& value)
    {
        if constexpr (std::convertible_to<const T&, std::wstring_view>) {
            kind = Kind::Wide;
            wide = value;
        } else if constexpr (std::convertible_to<const T&, std::string_view>) {
            kind = Kind::Utf8;
            utf8 = value;
        } else if constexpr (std::floating_point<T>) {
            kind = Kind::Real;
            real = value;
        } else {
            static_assert(std::integral<T> || std::is_enum_v<T>, "only text and numbers can be formatted");
            kind = std::same_as<T, wchar_t> || std::same_as<T, char> ? Kind::Character : Kind::Integer;
            integer = static_cast<std::int64_t>(value);
        }
    }

    Kind kind;
    std::wstring_view wide;
    std::string_view utf8;
    std::int64_t integer = 0;
    double real = 0;
};

/// A printf that knows its arguments' types and no locale.
///
/// A placeholder is `%[n$][-0][width][.precision][length]conversion`, where the precision may be `*`. The argument's
/// type decides how it is written, so length modifiers ("l", "ll", "I64") have no effect and "%ls" suits any argument.
/// `f`, `e`, `g` and `x` choose a number's notation. A placeholder without an argument raises a ZolException.
std::wstring ZolFormat(std::wstring_view format, std::initializer_list<ZolFormatArgument> arguments);
