/*
 * Keeps a schema's row and its options in step: each operation handles the row first and then
 * passes the schema's name to the options writer.
 */
#include "schema/io/metaschema/KytSmPhSchemaWriter.h"

#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/io/metaschema/KytSmPhMtSql.h"
#include "schema/physical/KytSmPhMgr.h"

KytSmPhSchemaWriter::KytSmPhSchemaWriter(KytSmPhMgr& manager)
    : KytSmPhWriter(MtSchemaInfoRow.MakeWriter(manager)), m_options(ZolMake<KytSmPhSchemaSOWriter>(manager))
{
}

void KytSmPhSchemaWriter::Clear()
{
    KytSmPhWriter::Clear();
    m_options->DiscardOptions();
}

void KytSmPhSchemaWriter::Add()
{
    // Set by each Add, over any earlier value; Modify does not touch it.
    SetString({}, L"creationdate", GetManager()->GetCurrentDateSql());
    KytSmPhWriter::Add();
    // The name comes from the row's own field, so SetSchemaName has to precede Add.
    m_options->AddSchema(GetSchemaName());
}

void KytSmPhSchemaWriter::Modify(std::wstring_view schemaName)
{
    KytSmPhWriter::Modify(WhereSchema(schemaName));
    // The options go by the argument, not by a name set with SetSchemaName.
    m_options->Modify(schemaName);
}

void KytSmPhSchemaWriter::Delete(std::wstring_view schemaName)
{
    KytSmPhWriter::Delete(WhereSchema(schemaName));
    m_options->Delete(schemaName);
}

ZolStringP KytSmPhSchemaWriter::WhereSchema(std::wstring_view schemaName) const
{
    KytSmPhMgr& manager = *GetManager();
    return ZolStringP::Format(L"where schemaname = %ls and not %ls", KytSmPhMtLiteral(manager, schemaName),
                              KytSmPhMtIsDataStoreRow(*manager.GetOwner()));
}
