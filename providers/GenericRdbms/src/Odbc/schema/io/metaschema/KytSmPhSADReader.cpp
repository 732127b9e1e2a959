#include "schema/io/metaschema/KytSmPhSADReader.h"

#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/io/metaschema/KytSmPhMtSql.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhMgr.h"
#include "schema/physical/KytSmPhOwner.h"

namespace {

/// A pattern that matches at least the name, and every name when that is empty. The characters that only some
/// databases take for special become wildcards: the group readers tell the elements apart exactly.
ZolStringP PatternFor(std::wstring_view name)
{
    return name.empty() ? L"%" : ZolStringP(name).Replace(L"\\", L"_").Replace(L"[", L"_");
}

ZolStringP MakeWhere(const KytSmPhMgr& manager, std::wstring_view elementType, std::wstring_view schemaName,
                     std::wstring_view className, std::wstring_view propertyName)
{
    ZolStringP clause;
    const auto require = [&](std::wstring_view comparison, std::wstring_view value) {
        if (!value.empty())
            clause += ZolStringP::Format(L" %ls %ls %ls", clause.IsEmpty() ? L"where" : L"and", comparison,
                                         KytSmPhMtLiteral(manager, value));
    };
    require(L"elementtype =", elementType);
    if (elementType == KytSmName::PropertyType) {
        if (schemaName.empty() || className.empty())
            require(L"ownername like", PatternFor(schemaName) + L":" + PatternFor(className));
        else
            require(L"ownername =", ZolStringP(schemaName) + L":" + className);
        require(L"elementname =", propertyName);
    } else if (elementType == KytSmName::ClassType || elementType == KytSmName::SchemaType) {
        require(L"ownername =", schemaName);
        require(L"elementname =", elementType == KytSmName::ClassType ? className : schemaName);
    }
    return clause + L" order by ownername, elementname, elementtype, name ";
}

}  // namespace

KytSmPhSADReader::KytSmPhSADReader(std::wstring_view elementType, KytSmPhMgr& manager, std::wstring_view schemaName,
                                   std::wstring_view className, std::wstring_view propertyName)
    : KytSmPhSADReader(MtSadRow, *manager.GetOwner(), elementType, schemaName, className, propertyName)
{
}

KytSmPhSADReader::KytSmPhSADReader(const KytSmPhMtRow& row, KytSmPhOwner& owner, std::wstring_view elementType,
                                   std::wstring_view schemaName, std::wstring_view className,
                                   std::wstring_view propertyName)
    : KytSmPhSADFields(
          row.MakeQueryReader(owner, MakeWhere(*owner.GetManager(), elementType, schemaName, className, propertyName)))
{
}

KytSmPhClassSADReader::KytSmPhClassSADReader(std::wstring_view schemaName, std::wstring_view className,
                                             ZolObjectP<KytSmPhSADReader> entries)
    : KytSmPhSADFields(ZolStringP::Format(L"%ls:%ls", schemaName, className), entries), m_entries(std::move(entries))
{
}

ZolStringP KytSmPhClassSADReader::GetGroupKey() const
{
    return m_entries->GetOwnerName() + L":" + m_entries->GetElementName();
}

KytSmPhClassPropertySADReader::KytSmPhClassPropertySADReader(std::wstring_view schemaName, std::wstring_view className,
                                                             std::wstring_view propertyName,
                                                             ZolObjectP<KytSmPhSADReader> entries)
    : KytSmPhSADFields(ZolStringP::Format(L"%ls:%ls.%ls", schemaName, className, propertyName), entries),
      m_entries(std::move(entries))
{
}

ZolStringP KytSmPhClassPropertySADReader::GetGroupKey() const
{
    return m_entries->GetOwnerName() + L"." + m_entries->GetElementName();
}
