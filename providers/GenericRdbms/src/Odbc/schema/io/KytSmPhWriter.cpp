#include "schema/io/KytSmPhWriter.h"

#include "api/KytException.h"
#include "schema/io/KytSmPhIoMessages.h"

void KytSmPhWriter::Add()
{
    SubWriterFor(L"Add()").Add();
}

void KytSmPhWriter::Modify(std::wstring_view clause)
{
    SubWriterFor(L"Modify()").Modify(clause);
}

void KytSmPhWriter::Delete(std::wstring_view clause)
{
    SubWriterFor(L"Delete()").Delete(clause);
}

void KytSmPhWriter::SetSubWriter(ZolObjectP<KytSmPhWriter> subWriter)
{
    SetSubReadWrite(subWriter);
    m_subWriter = std::move(subWriter);
}

KytSmPhWriter& KytSmPhWriter::SubWriterFor(std::wstring_view operation) const
{
    if (!m_subWriter)
        throw KytSchemaException::Create(Message(SmMessage::WriterOperationMissing, operation));
    return *m_subWriter;
}
