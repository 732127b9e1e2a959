/*
 * Converts between UTF-8 and wide text, handling ASCII directly and passing longer sequences to a
 * decoder and an encoder. Both directions accept the same set of characters, so text written by
 * one can be read by the other. What falls outside it raises with its offset or becomes U+FFFD, as
 * the caller chooses.
 */
#include "common/ZolUtf8.h"

#include "common/ZolException.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kAsciiEnd = 0x80;
// Bytes after the first carry six bits each below the marker bits 10.
constexpr int kPayloadBits = 6;
constexpr unsigned kPayloadMask = 0x3F;
constexpr unsigned kContinuation = 0x80;

/// The smallest code point that needs a sequence of each length.
constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};

// Surrogates are halves of UTF-16 pairs and stand for no character by themselves.
bool IsCharacter(char32_t code)
{
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code <= 0x10FFFF && !surrogate;
}

struct Sequence {
    char32_t code;
    std::size_t length;
};

std::optional<Sequence> DecodeMultibyte(std::string_view utf8)
{
    const auto lead = static_cast<unsigned char>(utf8.front());
    // The ones at the top of the first byte give the length: 0xE2 is 11100010, so three bytes.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    // A single one marks a continuation byte with no lead. The last test catches a sequence cut
    // off by the end of the text.
    if (length < 2 || length >= kSmallest.size() || length > utf8.size())
        return std::nullopt;

    // For E2 82 AC the lead leaves 0x2, the next byte makes 0x82 and the last makes 0x20AC.
    char32_t code = lead & (0x7Fu >> length);
    for (const unsigned char byte : utf8.substr(1, length - 1)) {
        if ((byte & ~kPayloadMask) != kContinuation)
            return std::nullopt;
        code = code << kPayloadBits | (byte & kPayloadMask);
    }
    // Refuses forms longer than needed: C0 AF decodes to 0x2F, which fits in one byte.
    if (code < kSmallest[length] || !IsCharacter(code))
        return std::nullopt;
    return Sequence{code, length};
}

// Expects a valid character of at least 0x80, as one byte is never written here.
void AppendMultibyte(char32_t code, std::string& utf8)
{
    const int length = code < kSmallest[3] ? 2 : code < kSmallest[4] ? 3 : 4;
    int shift = kPayloadBits * (length - 1);
    // The cast keeps the low byte: for 0x20AC the length is 3, 0xFF00 >> 3 ends in 0xE0, and
    // adding 0x20AC >> 12 = 2 gives 0xE2.
    utf8 += static_cast<char>(0xFF00u >> length | code >> shift);
    while ((shift -= kPayloadBits) >= 0)
        utf8 += static_cast<char>(kContinuation | (code >> shift & kPayloadMask));
}

}  // namespace

void Utf8ToUnicode(std::string_view utf8, std::wstring& destination, ZolInvalidText invalid)
{
    // No byte yields more than one character, so this is room enough, and the end is cut off
    // afterwards.
    destination.resize(utf8.size());
    wchar_t* out = destination.data();
    for (std::size_t at = 0; at < utf8.size();) {
        Sequence sequence{static_cast<unsigned char>(utf8[at]), 1};
        if (sequence.code >= kAsciiEnd) {
            const auto decoded = DecodeMultibyte(utf8.substr(at));
            if (!decoded && invalid == ZolInvalidText::Raise)
                throw ZolException::Create(Message(CommonMessage::InvalidUtf8, at));
            // A replacement consumes one byte, so a lone E2 82 gives two of them.
            sequence = decoded.value_or(Sequence{kReplacement, 1});
        }
        *out++ = static_cast<wchar_t>(sequence.code);
        at += sequence.length;
    }
    destination.resize(static_cast<std::size_t>(out - destination.data()));
}

std::wstring Utf8ToUnicode(std::string_view utf8, ZolInvalidText invalid)
{
    std::wstring text;
    Utf8ToUnicode(utf8, text, invalid);
    return text;
}

std::string Utf8FromUnicode(std::wstring_view text, ZolInvalidText invalid)
{
    // Most text is all ASCII, and what there is of that at the start is copied in one go.
    const auto asciiEnd = std::ranges::find_if(text, [](char32_t code) { return code >= kAsciiEnd; });
    std::string utf8(text.begin(), asciiEnd);
    // The copied prefix has one byte per character, so its size is also the index of the next
    // character.
    for (std::size_t at = utf8.size(); at < text.size(); ++at) {
        const auto code = static_cast<char32_t>(text[at]);
        if (code < kAsciiEnd)
            utf8 += static_cast<char>(code);
        else if (IsCharacter(code))
            AppendMultibyte(code, utf8);
        else if (invalid == ZolInvalidText::Replace)
            AppendMultibyte(kReplacement, utf8);
        else
            throw ZolException::Create(Message(CommonMessage::InvalidCharacter, at));
    }
    return utf8;
}
