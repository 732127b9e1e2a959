#include "schema/io/KytSmPhRdQueryReader.h"

#include "api/KytException.h"
#include "schema/io/KytSmPhIoMessages.h"
#include "schema/physical/KytSmPhDbObject.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

ZolStringP SelectEntry(const ZolObjectP<KytSmPhField>& field)
{
    ZolStringP entry = field->GetSelectName();
    if (entry.IsEmpty())
        throw KytSchemaException::Create(Message(SmMessage::FieldWithoutSelectName, field->GetQName()));
    return entry;
}

}  // namespace

KytSmPhRdQueryReader::KytSmPhRdQueryReader(const ZolObjectP<KytSmPhRowCollection>& rows, std::wstring_view clause,
                                           KytSmPhMgr& manager, ZolObjectP<KytSmPhRow> bindRow)
    : KytSmPhReader(manager, rows), m_sql(MakeSelect(*rows, clause)), m_bindRow(std::move(bindRow))
{
}

KytSmPhRdQueryReader::KytSmPhRdQueryReader(ZolObjectP<KytSmPhRow> row, std::wstring_view statement, KytSmPhMgr& manager,
                                           ZolObjectP<KytSmPhRow> bindRow)
    : KytSmPhReader(manager, MakeRows(std::move(row))), m_sql(statement), m_bindRow(std::move(bindRow))
{
}

ZolStringP KytSmPhRdQueryReader::MakeSelect(const KytSmPhRowCollection& rows, std::wstring_view clause)
{
    if (rows.IsEmpty() || !std::ranges::all_of(rows, [](const auto& row) { return row->GetDbObject()->GetExists(); }))
        return {};

    std::vector<ZolStringP> entries;
    std::vector<ZolStringP> tables;
    for (const auto& row : rows) {
        tables.push_back(row->GetDbObject()->GetDbQName() + L" " + row->GetName());
        std::ranges::transform(*row->GetFields(), std::back_inserter(entries), SelectEntry);
    }
    return ZolStringP::Format(L"select %ls from %ls %ls", ZolStringP::Join(entries, L", "),
                              ZolStringP::Join(tables, L", "), clause);
}
