/*
 * Gathers the options of one element from a reader shared by several into a map, so that they can
 * be looked up by name in any order.
 */
#include "schema/io/metaschema/KytSmPhSOReader.h"

#include "schema/io/metaschema/KytSmPhMtRows.h"

KytSmPhSOReader::KytSmPhSOReader(std::wstring_view elementType, KytSmPhOwner& owner, std::wstring_view schemaName,
                                 std::wstring_view className, std::wstring_view propertyName)
    : KytSmPhSADReader(MtSchemaOptionsRow, owner, elementType, schemaName, className, propertyName)
{
}

KytSmPhElementSOReader::KytSmPhElementSOReader(std::wstring_view key, ZolObjectP<KytSmPhSOReader> options)
    : KytSmPhGroupReader(key, options), m_rows(std::move(options))
{
}

bool KytSmPhElementSOReader::ReadNext()
{
    // The whole map counts as one row, so a second call ends without reading further from the
    // shared rows.
    if (m_read)
        return false;
    // emplace keeps the first value if a name comes twice.
    while (KytSmPhGroupReader::ReadNext())
        m_options.emplace(GetString({}, L"name"), GetString({}, L"value"));
    m_read = true;
    return true;
}

ZolStringP KytSmPhElementSOReader::GetOption(std::wstring_view name) const
{
    const auto option = m_options.find(name);
    return option == m_options.end() ? ZolStringP() : option->second;
}
