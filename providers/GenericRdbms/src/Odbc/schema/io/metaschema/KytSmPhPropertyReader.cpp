#include "schema/io/metaschema/KytSmPhPropertyReader.h"

#include "schema/io/KytSmPhRdQueryReader.h"
#include "schema/io/metaschema/KytSmPhMtSql.h"
#include "schema/io/metaschema/KytSmPhSpatialContextReader.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhDbObject.h"
#include "schema/physical/KytSmPhMgr.h"
#include "schema/physical/KytSmPhOwner.h"

namespace {

class KytSmPhMtPropertyReader : public KytSmPhReader {
public:
    KytSmPhMtPropertyReader(std::wstring_view schemaName, KytSmPhMgr& manager)
        : KytSmPhReader(
              manager.CreateQueryReader(KytSmPhPropertyReader::MakeRows(manager), MakeWhere(schemaName, manager)))
    {
    }

private:
    static ZolStringP MakeWhere(std::wstring_view schemaName, KytSmPhMgr& manager)
    {
        return ZolStringP::Format(L"where f_attributedefinition.classid = f_classdefinition.classid and schemaname = "
                                  L"%ls %ls order by classname, attributename",
                                  KytSmPhMtLiteral(manager, schemaName), ClassIdUnion(*manager.GetOwner()));
    }

    /// Metaschemas before version 3 have no row for the system property ClassId; this makes one up.
    static ZolStringP ClassIdUnion(KytSmPhOwner& owner)
    {
        const auto classes = MtClassDefinitionRow.FindTable(owner);
        if (!classes || !(owner.GetSchemaVersion() > 0 && owner.GetSchemaVersion() < 3))
            return {};
        return ZolStringP::Format(L" union select classid, tablename, 'ClassId', 0, 'CLASSID', null, 'int64', "
                                  L"'number', 20, 0, 0, 0, 0, 1, %ls, null, null, 1, 1, 0, 0, 0, 0, null, 'Feature' "
                                  L"from %ls where schemaname = 'F_MetaClass' and classname = 'Feature' ",
                                  KytSmPhMtLiteral(*owner.GetManager(), owner.GetName()), classes->GetDbQName());
    }
};

}  // namespace

KytSmPhPropertyReader::KytSmPhPropertyReader(std::wstring_view schemaName, KytSmPhMgr& manager)
    : KytSmPhPropertyReader(ZolMake<KytSmPhMtPropertyReader>(schemaName, manager))
{
}

KytSmPhPropertyReader::KytSmPhPropertyReader(ZolObjectP<KytSmPhReader> source)
    : KytSmPhPropertyFields(std::move(source))
{
}

ZolObjectP<KytSmPhRowCollection> KytSmPhPropertyReader::MakeRows(KytSmPhMgr& manager)
{
    static constexpr KytSmPhMtField kClassName[]{{L"classname"}};
    return KytSmPhMtMakeRows(*manager.GetOwner(), {MtAttributeDefinitionRow, {MtClassDefinitionRow.table, kClassName}});
}

KytSmPhSpatialContextLink KytSmPhPropertyReader::FindSpatialContext(std::wstring_view table,
                                                                    std::wstring_view column) const
{
    if (!m_links)
        m_links = ReadLinks();
    const auto link = m_links->find({table, column});
    return link == m_links->end() ? KytSmPhSpatialContextLink() : link->second;
}

KytSmPhPropertyReader::Links KytSmPhPropertyReader::ReadLinks() const
{
    std::map<std::int64_t, ZolStringP> names;
    for (const auto contexts = GetManager()->CreateSpatialContextReader(); contexts->ReadNext();)
        names.emplace(contexts->GetScId(), contexts->GetScName());

    Links links;
    for (const auto geometries = GetManager()->CreateSpatialContextGeomReader(); geometries->ReadNext();) {
        const std::int64_t id = geometries->GetScId();
        if (id >= 0)
            links.try_emplace({geometries->GetGeomTableName(), geometries->GetGeomColumnName()},
                              KytSmPhSpatialContextLink{id, names[id].IsEmpty() ? KytSmName::DefaultSpatialContext
                                                                                : names[id].View()});
    }
    return links;
}

KytSmPhClassPropertyReader::KytSmPhClassPropertyReader(std::wstring_view schemaName, std::wstring_view className,
                                                       ZolObjectP<KytSmPhPropertyReader> properties,
                                                       ZolObjectP<KytSmPhSADReader> attributes)
    : KytSmPhPropertyFields(className, properties),
      m_schemaName(schemaName),
      m_properties(std::move(properties)),
      m_attributes(std::move(attributes))
{
}

ZolObjectP<KytSmPhClassPropertySADReader> KytSmPhClassPropertyReader::GetClassPropertySADReader() const
{
    return ZolMake<KytSmPhClassPropertySADReader>(m_schemaName, GetClassName(), GetAttributeName(), m_attributes);
}
