#include "schema/io/catalogue/KytSmPhRdClassReader.h"

#include "schema/io/catalogue/KytSmPhOrdinateColumns.h"
#include "schema/io/catalogue/KytSmPhRdNames.h"
#include "schema/physical/KytSmPhMgr.h"

namespace {

// The numbers of the class types, as in f_classtype.
constexpr std::int32_t kPlainClassType = 1;
constexpr std::int32_t kFeatureClassType = 2;

/// How good a claim a column has to be the main geometry: a spatial index counts most, then being required.
int WeightOf(const KytSmPhColumnGeom& column)
{
    return 1 + (column.GetSpatialIndex() ? 100 : 0) + (column.GetNullable() ? 0 : 10);
}

}  // namespace

KytSmPhRdClassReader::KytSmPhRdClassReader(ZolObjectP<KytSmPhRowCollection> rows, std::wstring_view schemaName,
                                           KytSmPhMgr& manager, bool classify, std::wstring_view databaseName,
                                           std::wstring_view ownerName)
    : KytSmPhReader(manager, std::move(rows)),
      m_schemaName(schemaName),
      m_classify(classify),
      m_owner(manager.FindOwner(ownerName, databaseName))
{
    if (!m_owner)
        return;
    if (m_owner != manager.GetOwner())
        m_tableOwner = m_owner->GetName();
    m_dbObjects = m_owner->CacheDbObjects(true);

    KytSmPhRow& row = *GetRows()->GetItem(0);
    if (!row.GetFields()->Contains(L"hasKey"))
        row.AddField(L"hasKey", row.CreateColumnBool(L"hasKey", true));
}

bool KytSmPhRdClassReader::ReadNext()
{
    while (!IsEOF() && m_dbObjects && m_next < m_dbObjects->GetCount()) {
        const auto dbObject = m_dbObjects->GetItem(m_next++);
        if (ClassifyDbObject(*dbObject)) {
            FillRow(*dbObject);
            return MoveTo(true);
        }
    }
    return MoveTo(false);
}

bool KytSmPhRdClassReader::ClassifyDbObject(const KytSmPhDbObject& dbObject) const
{
    // The owner's cache also holds what has been planned and never created.
    if (!dbObject.GetExists())
        return false;
    const bool wanted = dynamic_cast<const KytSmPhTable*>(&dbObject)
                            ? m_schemaName.IsEmpty() || m_schemaName == dbObject.GetDefaultSchemaName()
                            : !m_classify && dynamic_cast<const KytSmPhView*>(&dbObject);
    // An object of which the database cannot read a single column, as SQLite cannot read a virtual table whose
    // module it lacks, would be a class that no command can use.
    return wanted && !dbObject.PeekColumns()->IsEmpty();
}

std::optional<ZolStringP> KytSmPhRdClassReader::GetGeometryProperty(const KytSmPhDbObject& dbObject) const
{
    std::optional<ZolStringP> name;
    int bestWeight = 0;
    for (const auto& column : *dbObject.PeekColumns()) {
        const auto geometry = ZolCast<KytSmPhColumnGeom>(column);
        if (!geometry)
            continue;
        const int weight = WeightOf(*geometry);
        if (weight > bestWeight)
            name = KytSmPhRdPropertyName(*column);
        else if (weight == bestWeight)
            name = ZolStringP();
        bestWeight = std::max(bestWeight, weight);
    }
    if ((!name || name->IsEmpty()) && KytSmPhOrdinateColumns::Find(dbObject))
        name = KytSmPhOrdinateColumns::kPropertyName;
    return name;
}

void KytSmPhRdClassReader::FillRow(const KytSmPhDbObject& dbObject)
{
    const auto* table = dynamic_cast<const KytSmPhTable*>(&dbObject);
    const std::optional<ZolStringP> geometry = GetGeometryProperty(dbObject);

    SetBoolean({}, L"hasKey", table && table->GetBestIdentity());
    SetString({}, L"schemaname", m_schemaName);
    SetString({}, L"classname", KytSmPhRdClassName(dbObject));
    SetInteger({}, L"classtype", geometry ? kFeatureClassType : kPlainClassType);
    SetString({}, L"tablename", dbObject.GetName());
    SetString({}, L"tableowner", m_tableOwner);
    SetBoolean({}, L"isfixedtable", true);
    SetBoolean({}, L"istablecreator", false);
    SetString({}, L"geometryproperty", geometry.value_or(ZolStringP()));
    if (GetRows()->GetCount() > 1)
        SetString({}, L"classtypename", geometry ? L"Feature" : L"Class");
}
