#include "schema/io/metaschema/KytSmPhSADWriter.h"

#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/io/metaschema/KytSmPhMtSql.h"

KytSmPhSADWriter::KytSmPhSADWriter(KytSmPhMgr& manager) : KytSmPhSADWriter(MtSadRow, manager) {}

KytSmPhSADWriter::KytSmPhSADWriter(const KytSmPhMtRow& row, KytSmPhMgr& manager)
    : KytSmPhWriter(row.MakeWriter(manager))
{
}

void KytSmPhSADWriter::DeleteByElement(std::wstring_view ownerName, std::wstring_view elementName,
                                       std::wstring_view elementType)
{
    const KytSmPhMgr& manager = *GetManager();
    Delete(ZolStringP::Format(L"where ownername=%ls and elementname=%ls and elementtype=%ls",
                              KytSmPhMtLiteral(manager, ownerName), KytSmPhMtLiteral(manager, elementName),
                              KytSmPhMtLiteral(manager, elementType)));
}
