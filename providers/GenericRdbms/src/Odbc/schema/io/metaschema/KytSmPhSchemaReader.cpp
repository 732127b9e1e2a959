/*
 * Chooses a source for the schema rows once, at construction, and then pairs each row with its
 * options. A single reader of all schema options is kept for the whole run, and ReadNext makes a
 * small reader over it for the current schema's name.
 */
#include "schema/io/metaschema/KytSmPhSchemaReader.h"

#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/io/metaschema/KytSmPhMtSql.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhMgr.h"
#include "schema/physical/KytSmPhOwner.h"

namespace {

class KytSmPhMtSchemaReader : public KytSmPhReader {
public:
    // Both formats take the same condition, which is negated to list the feature schemas.
    KytSmPhMtSchemaReader(KytSmPhOwner& owner, bool dataStoreRow)
        : KytSmPhReader(MtSchemaInfoRow.MakeQueryReader(
              owner, ZolStringP::Format(dataStoreRow ? L"where %ls" : L"where not %ls order by schemaname",
                                        KytSmPhMtIsDataStoreRow(owner))))
    {
    }
};

ZolObjectP<KytSmPhReader> MakeSubReader(KytSmPhOwner& owner, bool dataStoreRow)
{
    KytSmPhMgr& manager = *owner.GetManager();
    // The configuration serves feature schemas only; the data store's own row is sought in the
    // table or the catalogue even when there are mappings.
    if (manager.GetConfigMappings() && !dataStoreRow)
        return manager.CreateCfgSchemaReader(KytSmPhMtMakeRows(owner, {MtSchemaInfoRow}));
    if (MtSchemaInfoRow.FindTable(owner))
        return ZolMake<KytSmPhMtSchemaReader>(owner, dataStoreRow);
    return manager.CreateRdSchemaReader(KytSmPhMtMakeRows(owner, {MtSchemaInfoRow}), owner, dataStoreRow);
}

}  // namespace

KytSmPhSchemaReader::KytSmPhSchemaReader(KytSmPhOwner& owner, bool dataStoreRow)
    : KytSmPhReader(MakeSubReader(owner, dataStoreRow)),
      m_allOptions(ZolMake<KytSmPhSOReader>(KytSmName::SchemaType, owner))
{
}

bool KytSmPhSchemaReader::ReadNext()
{
    // Null before the first row and after the last, so GetOption needs a ReadNext that returned
    // true.
    m_options = nullptr;
    if (!KytSmPhReader::ReadNext())
        return false;
    m_options = ZolMake<KytSmPhSchemaSOReader>(GetSchemaName(), m_allOptions);
    // This one call fills the option map; without it GetOption would find nothing.
    m_options->ReadNext();
    return true;
}
