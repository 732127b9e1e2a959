/*
 * Delivers a single row that holds only a schema name, taken from the owner.
 */
#include "schema/io/catalogue/KytSmPhRdSchemaReader.h"

#include "schema/physical/KytSmPhOwner.h"

KytSmPhRdSchemaReader::KytSmPhRdSchemaReader(ZolObjectP<KytSmPhRowCollection> rows, const KytSmPhOwner& owner,
                                             bool dataStoreRow)
    : KytSmPhReader(owner.PeekManager(), std::move(rows)), m_owner(&owner), m_dataStoreRow(dataStoreRow)
{
}

bool KytSmPhRdSchemaReader::ReadNext()
{
    // The name is filled in before MoveTo leaves the start position; on the next call IsBOF is
    // false and reading ends.
    if (IsBOF())
        SetString({}, L"schemaname", m_dataStoreRow ? m_owner->GetName() : m_owner->GetDefaultSchemaName());
    return MoveTo(IsBOF());
}
