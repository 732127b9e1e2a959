/*
 * Opens the class list from one of three sources and steps through it, pairing each class with its
 * options. Options, attributes and metaschema properties are held in readers for the whole schema,
 * which the readers of the single classes share. Those shared readers are what keeps the number of
 * statements independent of the number of classes.
 */
#include "schema/io/metaschema/KytSmPhClassReader.h"

#include "schema/io/KytSmPhRdQueryReader.h"
#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/io/metaschema/KytSmPhMtSql.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhDbObject.h"
#include "schema/physical/KytSmPhMgr.h"
#include "schema/physical/KytSmPhOwner.h"

namespace {

class KytSmPhMtClassReader : public KytSmPhReader {
public:
    // Joins each class to its type in one query, so that the type's name needs no further
    // statement. The rows come ordered by class name.
    KytSmPhMtClassReader(const ZolObjectP<KytSmPhRowCollection>& rows, std::wstring_view schemaName,
                         KytSmPhMgr& manager)
        : KytSmPhReader(manager.CreateQueryReader(
              rows, ZolStringP::Format(L"where schemaname = %ls and f_classdefinition.classtype = "
                                       L"f_classtype.classtype order by f_classdefinition.classname",
                                       KytSmPhMtLiteral(manager, schemaName))))
    {
    }
};

ZolObjectP<KytSmPhReader> MakeSubReader(std::wstring_view schemaName, KytSmPhMgr& manager)
{
    const auto owner = manager.GetOwner();
    const auto rows = KytSmPhMtMakeRows(*owner, {MtClassDefinitionRow, MtClassTypeRow});
    // The configuration is asked first, so it wins even where the metaschema's tables exist.
    if (manager.IsConfigured())
        return manager.CreateCfgClassReader(rows, schemaName);
    if (MtClassDefinitionRow.FindTable(*owner))
        return ZolMake<KytSmPhMtClassReader>(rows, schemaName, manager);
    // The true asks for classification, which leaves views out.
    return manager.CreateRdClassReader(rows, schemaName, true, {}, {});
}

}  // namespace

KytSmPhClassReader::KytSmPhClassReader(std::wstring_view schemaName, KytSmPhMgr& manager)
    : KytSmPhReader(MakeSubReader(schemaName, manager)),
      m_schemaName(schemaName),
      m_allOptions(ZolMake<KytSmPhSOReader>(KytSmName::ClassType, *manager.GetOwner(), schemaName))
{
}

bool KytSmPhClassReader::ReadNext()
{
    // Drops the options of the previous class first, so they cannot outlive their row. GetOption
    // dereferences this pointer and may be called only after a ReadNext that returned true.
    m_options = nullptr;
    if (!KytSmPhReader::ReadNext())
        return false;
    // Options are looked up by qualified name: class "Road" in schema "City" gives "City:Road".
    m_options = ZolMake<KytSmPhClassSOReader>(m_schemaName + L":" + GetClassName(), m_allOptions);
    m_options->ReadNext();
    return true;
}

ZolStringP KytSmPhClassReader::GetTableName() const
{
    return KytSmPhMtGetTableName(*this, L"tablename");
}

ZolStringP KytSmPhClassReader::GetRootTableName() const
{
    return KytSmPhMtGetTableName(*this, L"roottablename");
}

ZolObjectP<KytSmPhClassPropertyReader> KytSmPhClassReader::GetClassPropertyReader()
{
    // Created on the first request and kept for the later classes, so a caller that wants only the
    // class list never opens it.
    if (!m_allPropertyAttributes)
        m_allPropertyAttributes = ZolMake<KytSmPhSADReader>(KytSmName::PropertyType, *GetManager(), m_schemaName);
    return ZolMake<KytSmPhClassPropertyReader>(m_schemaName, GetClassName(), GetPropertyRows(),
                                               m_allPropertyAttributes);
}

ZolObjectP<KytSmPhClassSADReader> KytSmPhClassReader::GetClassSADReader()
{
    if (!m_allClassAttributes)
        m_allClassAttributes = ZolMake<KytSmPhSADReader>(KytSmName::ClassType, *GetManager(), m_schemaName);
    return ZolMake<KytSmPhClassSADReader>(m_schemaName, GetClassName(), m_allClassAttributes);
}

ZolObjectP<KytSmPhPropertyReader> KytSmPhClassReader::GetPropertyRows()
{
    KytSmPhMgr& manager = *GetManager();
    // A positive id marks a class from the metaschema. Its properties come from one reader over
    // the whole schema, from which KytSmPhClassPropertyReader is given the class name to pick its
    // own.
    if (GetClassId() > 0) {
        if (!m_allProperties)
            m_allProperties = ZolMake<KytSmPhPropertyReader>(m_schemaName, manager);
        return m_allProperties;
    }
    // Other classes get a new reader each, built from the table that the current row names, so
    // this must run while the reader stands on that class.
    const auto table = manager.FindDbObject(GetTableName(), GetTableOwner(), GetTableLinkName());
    if (manager.IsConfigured())
        return ZolMake<KytSmPhPropertyReader>(manager.CreateCfgPropertyReader(m_schemaName, GetClassName(), table));
    return ZolMake<KytSmPhPropertyReader>(manager.CreateRdPropertyReader(table));
}
