/*
 * Records tables and their columns by name, each with a schema element state, for the manager to
 * look up later. Adding a name again keeps its entry and replaces the state.
 */
#include "schema/physical/KytSmPhRbCache.h"

#include <ostream>

void KytSmPhRbColumn::XmlSerialize(std::ostream& out, bool ref) const
{
    out << ZolStringP::Format(L"<column name=\"%ls\" >\n", GetName());
    KytSmSchemaElement::XmlSerialize(out, ref);
    out << "</column>\n";
}

void KytSmPhRbTable::XmlSerialize(std::ostream& out, bool ref) const
{
    out << ZolStringP::Format(L"<table name=\"%ls\" >\n", GetName());
    if (!ref)
        for (const auto& column : *m_columns)
            column->XmlSerialize(out, false);
    out << "</table>\n";
}

void KytSmPhRbCache::AddTable(std::wstring_view tableName, KytSchemaElementState state)
{
    if (!m_tables->Contains(tableName))
        m_tables->Add(ZolMake<KytSmPhRbTable>(tableName, *this));
    m_tables->GetItem(tableName)->SetElementState(state);
}

// A column needs a table entry to hang on, so one is made when the table was not recorded before.
void KytSmPhRbCache::AddColumn(std::wstring_view tableName, std::wstring_view columnName, KytSchemaElementState state)
{
    AddTable(tableName, KytSchemaElementState::Unchanged);
    const auto table = m_tables->GetItem(tableName);
    const auto columns = table->GetColumns();
    if (!columns->Contains(columnName))
        columns->Add(ZolMake<KytSmPhRbColumn>(columnName, *table));
    columns->GetItem(columnName)->SetElementState(state);
}

// A table that was not recorded ends the search with null. The result is borrowed and lasts only
// as long as its entry.
const KytSmPhRbColumn* KytSmPhRbCache::FindColumn(std::wstring_view tableName, std::wstring_view columnName) const
{
    const KytSmPhRbTable* table = FindTable(tableName);
    return table ? table->GetColumns()->PeekItem(columnName) : nullptr;
}
