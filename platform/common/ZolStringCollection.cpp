/*
 * Keeps strings in a vector, filled by cutting a text or by appending, and read by index, search
 * or join. Positions are signed 32-bit numbers, so -1 can stand for a string that was not found.
 */
#include "common/ZolStringCollection.h"

#include "common/ZolException.h"

#include <algorithm>

ZolObjectP<ZolStringCollection> ZolStringCollection::Create()
{
    return ZolMake<ZolStringCollection>();
}

ZolObjectP<ZolStringCollection> ZolStringCollection::Create(std::wstring_view text, std::wstring_view separators,
                                                            bool keepEmpty)
{
    auto strings = Create();
    strings->m_strings = Split(text, separators, keepEmpty);
    return strings;
}

// The separators are a set of characters, not one delimiter: "a, b" cut at ", " has two cuts, and
// keepEmpty decides whether the empty piece between them stays.
std::vector<ZolStringP> ZolStringCollection::Split(std::wstring_view text, std::wstring_view separators, bool keepEmpty)
{
    std::vector<ZolStringP> pieces;
    // Letting start reach the size gives the empty piece after a closing separator: "a," yields
    // "a" and "" when empty pieces are kept.
    for (std::size_t start = 0; !text.empty() && start <= text.size();) {
        // Without the cap, npos plus one would wrap to 0 and the loop would start over.
        const std::size_t stop = std::min(text.find_first_of(separators, start), text.size());
        if (keepEmpty || stop > start)
            pieces.emplace_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return pieces;
}

const ZolStringP& ZolStringCollection::GetString(std::int32_t index) const
{
    if (index < 0 || index >= GetCount())
        throw ZolException::Create(Message(CommonMessage::IndexOutOfBounds));
    return m_strings[index];
}

std::int32_t ZolStringCollection::IndexOf(std::wstring_view text, bool caseSensitive) const
{
    const auto found = std::ranges::find_if(m_strings, [&](const ZolStringP& candidate) {
        return caseSensitive ? candidate == text : candidate.IEquals(text);
    });
    return found == end() ? -1 : static_cast<std::int32_t>(found - begin());
}

ZolStringP ZolStringCollection::ToString(std::wstring_view separator) const
{
    return ZolStringP::Join(m_strings, separator);
}

std::int32_t ZolStringCollection::Add(std::wstring_view text)
{
    m_strings.push_back(ZolStringP(text));
    return GetCount() - 1;
}
