#include "schema/io/KytSmPhRow.h"

#include "schema/physical/KytSmPhColumn.h"
#include "schema/physical/KytSmPhDbObject.h"
#include "schema/physical/KytSmPhMgr.h"

KytSmPhRow::KytSmPhRow(KytSmPhMgr& manager, std::wstring_view name, ZolObjectP<KytSmPhDbObject> dbObject)
    : KytSmPhSchemaElement(name, {}, &manager, nullptr),
      m_dbObject(dbObject ? std::move(dbObject) : manager.CreateTempObject())
{
}

KytSmPhField& KytSmPhRow::AddField(std::wstring_view name, ZolObjectP<KytSmPhColumn> column,
                                   std::wstring_view defaultValue, bool bound)
{
    const auto field = ZolMake<KytSmPhField>(*this, name, std::move(column), defaultValue, bound);
    m_fields->Add(field);
    return *field;
}

ZolObjectP<KytSmPhColumn> KytSmPhRow::FindColumn(std::wstring_view name) const
{
    const auto columns = m_dbObject->GetColumns();
    const auto column = columns->FindItem(name);
    return column ? column : columns->FindItem(GetManager()->GetDbCaseColumnName(name));
}

ZolObjectP<KytSmPhColumn> KytSmPhRow::CreateColumnChar(std::wstring_view name, bool nullable, std::int32_t length)
{
    const auto column = FindColumn(name);
    return column ? column : m_dbObject->CreateColumnChar(name, nullable, length, {}, false);
}

ZolObjectP<KytSmPhColumn> KytSmPhRow::CreateColumnGeom(std::wstring_view name)
{
    const auto column = FindColumn(name);
    return column ? column : m_dbObject->CreateColumnGeom(name, nullptr, true, false, {}, false);
}

ZolObjectP<KytSmPhColumn> KytSmPhRow::CreateColumnBool(std::wstring_view name, bool nullable)
{
    const auto column = FindColumn(name);
    return column ? column : m_dbObject->CreateColumnBool(name, nullable, {}, false);
}

ZolObjectP<KytSmPhColumn> KytSmPhRow::CreateColumnInt64(std::wstring_view name, bool nullable)
{
    const auto column = FindColumn(name);
    return column ? column : m_dbObject->CreateColumnInt64(name, nullable, false, {}, false);
}

ZolObjectP<KytSmPhColumn> KytSmPhRow::CreateColumnDbObject(std::wstring_view name, bool nullable)
{
    const auto column = FindColumn(name);
    return column ? column : m_dbObject->CreateColumnDbObject(name, nullable, {}, false);
}

ZolObjectP<KytSmPhField> KytSmPhRowCollection::FindField(std::wstring_view rowName, std::wstring_view fieldName) const
{
    if (!rowName.empty())
        return GetItem(rowName)->GetFields()->GetItem(fieldName);
    for (const auto& row : *this)
        if (auto field = row->GetFields()->FindItem(fieldName))
            return field;
    return nullptr;
}
