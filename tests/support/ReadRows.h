#pragma once

#include "schema/io/KytSmPhReader.h"

#include <initializer_list>
#include <string>
#include <vector>

/// The current row's fields, joined by '|'.
inline std::string RowText(const KytSmPhReader& reader, std::initializer_list<std::wstring_view> fields)
{
    return ZolStringP::Join(fields, L"|", [&](std::wstring_view field) { return reader.GetString({}, field); })
        .ToUtf8();
}

/// That text for each of the reader's remaining rows.
inline std::vector<std::string> ReadRows(KytSmPhReader& reader, std::initializer_list<std::wstring_view> fields)
{
    std::vector<std::string> rows;
    while (reader.ReadNext())
        rows.push_back(RowText(reader, fields));
    return rows;
}
