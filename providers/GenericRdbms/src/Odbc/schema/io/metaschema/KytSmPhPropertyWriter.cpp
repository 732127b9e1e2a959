#include "schema/io/metaschema/KytSmPhPropertyWriter.h"

#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/io/metaschema/KytSmPhMtSql.h"

KytSmPhPropertyWriter::KytSmPhPropertyWriter(KytSmPhMgr& manager)
    : KytSmPhWriter(MtAttributeDefinitionRow.MakeWriter(manager))
{
}

void KytSmPhPropertyWriter::SetTableName(std::wstring_view value)
{
    KytSmPhMtSetTableName(*this, L"tablename", value);
}

void KytSmPhPropertyWriter::SetRootObjectName(std::wstring_view value)
{
    KytSmPhMtSetTableName(*this, L"rootobjectname", value);
}

void KytSmPhPropertyWriter::ModifyById(std::int64_t classId, std::wstring_view attributeName)
{
    Modify(WhereProperty(classId, attributeName));
}

void KytSmPhPropertyWriter::DeleteById(std::int64_t classId, std::wstring_view attributeName)
{
    Delete(WhereProperty(classId, attributeName));
}

ZolStringP KytSmPhPropertyWriter::WhereProperty(std::int64_t classId, std::wstring_view attributeName) const
{
    return ZolStringP::Format(L"where classid = %d and attributename = %ls", classId,
                              KytSmPhMtLiteral(*GetManager(), attributeName));
}
