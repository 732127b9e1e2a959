#pragma once

#include <string>
#include <string_view>

/// What a conversion does with a sequence that is no Unicode character.
enum class ZolInvalidText {
    Raise,    ///< raises a ZolException that gives the position
    Replace,  ///< writes U+FFFD; for diagnostics, which must not fail
};

/// Converts between UTF-8 and wide text of one code point each. Nothing is ever cut.
std::wstring Utf8ToUnicode(std::string_view utf8, ZolInvalidText invalid = ZolInvalidText::Raise);
std::string Utf8FromUnicode(std::wstring_view text, ZolInvalidText invalid = ZolInvalidText::Raise);

/// The same into a destination whose storage is reused.
void Utf8ToUnicode(std::string_view utf8, std::wstring& destination, ZolInvalidText invalid = ZolInvalidText::Raise);
