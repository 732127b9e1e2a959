#include "dbaccess/DbiConnectionString.h"

#include <algorithm>

namespace {

constexpr wchar_t kQuote = L'"';
constexpr std::wstring_view kSeparators = L";\"";

struct Key {
    std::wstring_view name;
    ZolStringP DbiParseInfo::*setting;
    bool needsQuotes = false;
};

constexpr Key kKeys[]{
    {L"Username", &DbiParseInfo::user},
    {L"UserId", &DbiParseInfo::user},
    {L"Password", &DbiParseInfo::password},
    {L"DataStore", &DbiParseInfo::dataStore},
    {L"Service", &DbiParseInfo::dataSource},
    {L"DataSourceName", &DbiParseInfo::dataSource},
    {L"GenerateDefaultGeometryProperty", &DbiParseInfo::generateDefaultGeometry},
    {L"ConnectionString", &DbiParseInfo::connectionString, true},
};

std::wstring_view SkipSpace(std::wstring_view text)
{
    while (!text.empty() && ZolStringUtility::IsSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

/// Takes what stands before the first of the characters off the text.
std::wstring_view TakeUntil(std::wstring_view& text, std::wstring_view characters)
{
    const std::wstring_view taken = text.substr(0, text.find_first_of(characters));
    text.remove_prefix(taken.size());
    return taken;
}

/// Takes a quoted value off a text that begins with its opening quote. Adjacent quoted runs are one value with a
/// quote between them.
ZolStringP TakeQuoted(std::wstring_view& text)
{
    ZolStringP value;
    for (std::wstring_view joint; text.starts_with(kQuote); joint = L"\"") {
        text.remove_prefix(1);
        value += joint;
        value += TakeUntil(text, L"\"");
        text.remove_prefix(text.empty() ? 0 : 1);
    }
    return value;
}

const Key* FindKey(std::wstring_view token)
{
    const auto key = std::ranges::find_if(kKeys, [&](const Key& candidate) {
        return ZolStringUtility::EqualsNoCase(token.substr(0, candidate.name.size()), candidate.name);
    });
    return key == std::end(kKeys) ? nullptr : key;
}

}  // namespace

DbiParseInfo ParseConnectionString(std::wstring_view text)
{
    DbiParseInfo info;
    while (!text.empty()) {
        const std::wstring_view token = SkipSpace(TakeUntil(text, kSeparators));
        const std::size_t equals = token.find(L'=');
        const bool hasValue = equals != std::wstring_view::npos;
        const std::wstring_view plain = hasValue ? SkipSpace(token.substr(equals + 1)) : L"";

        const bool quoted = hasValue && plain.empty() && text.starts_with(kQuote);
        const ZolStringP value = quoted ? TakeQuoted(text) : ZolStringP(plain);
        if (const Key* key = FindKey(token); key && !value.IsEmpty() && (quoted || !key->needsQuotes))
            info.*key->setting = value;
        if (!quoted && !text.empty())
            text.remove_prefix(1);
    }
    return info;
}

ZolStringP ConnectionStringValue(std::wstring_view value, bool alwaysQuoted)
{
    const bool plain = value.find_first_of(kSeparators) == std::wstring_view::npos && SkipSpace(value) == value;
    if (plain && !alwaysQuoted)
        return value;
    return L"\"" + ZolStringP(value).Replace(L"\"", L"\"\"") + L"\"";
}
