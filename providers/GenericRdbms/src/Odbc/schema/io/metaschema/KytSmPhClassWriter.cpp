#include "schema/io/metaschema/KytSmPhClassWriter.h"

#include "api/KytException.h"
#include "schema/io/KytSmPhReader.h"
#include "schema/io/metaschema/KytSmPhMtMessages.h"
#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/io/metaschema/KytSmPhMtSql.h"
#include "schema/physical/KytSmPhMgr.h"

namespace {

ZolStringP WhereClass(std::int64_t classId)
{
    return ZolStringP::Format(L"where classid = %d", classId);
}

}  // namespace

KytSmPhClassWriter::KytSmPhClassWriter(KytSmPhMgr& manager)
    : KytSmPhWriter(MtClassDefinitionRow.MakeWriter(manager)), m_options(ZolMake<KytSmPhClassSOWriter>(manager))
{
}

void KytSmPhClassWriter::SetRootTableName(std::wstring_view value)
{
    KytSmPhMtSetTableName(*this, L"roottablename", value);
}

void KytSmPhClassWriter::Clear()
{
    KytSmPhWriter::Clear();
    m_options->DiscardOptions();
}

void KytSmPhClassWriter::Add()
{
    SetClassType(FindClassTypeNumber());
    KytSmPhWriter::Add();
    m_options->Add(GetSchemaName(), GetClassName());
}

void KytSmPhClassWriter::ModifyById(std::wstring_view schemaName, std::wstring_view className, std::int64_t classId)
{
    Modify(WhereClass(classId));
    m_options->Modify(schemaName, className);
}

void KytSmPhClassWriter::DeleteById(std::wstring_view schemaName, std::wstring_view className, std::int64_t classId)
{
    if (classId > 0)
        Delete(WhereClass(classId));
    m_options->Delete(schemaName, className);
}

ZolStringP KytSmPhClassWriter::FindClassTypeNumber() const
{
    static constexpr KytSmPhMtField kNumber[]{{L"classtype"}};
    KytSmPhMgr& manager = *GetManager();
    const auto reader = KytSmPhMtRow{MtClassTypeRow.table, kNumber}.MakeQueryReader(
        manager, L"where classtypename = " + KytSmPhMtLiteral(manager, GetClassType()));
    if (!reader->ReadNext())
        throw KytSchemaException::Create(
            Message(SmMessage::ClassTypeNotStored, GetSchemaName() + L":" + GetClassName(), GetClassType()));
    return reader->GetString({}, L"classtype");
}
