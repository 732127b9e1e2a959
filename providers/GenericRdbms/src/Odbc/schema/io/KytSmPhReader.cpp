#include "schema/io/KytSmPhReader.h"

#include "api/KytException.h"
#include "schema/io/KytSmPhIoMessages.h"

bool KytSmPhReader::ReadNext()
{
    return m_subReader ? m_subReader->ReadNext() : MoveTo(false);
}

void KytSmPhReader::CheckCurrentRow() const
{
    if (IsBOF() || IsEOF())
        throw KytSchemaException::Create(Message(SmMessage::NoCurrentRow));
}

void KytSmPhReader::SetSubReader(ZolObjectP<KytSmPhReader> subReader)
{
    SetSubReadWrite(subReader);
    m_subReader = std::move(subReader);
}

bool KytSmPhReader::MoveTo(bool row) noexcept
{
    if (row)
        SetBOF(false);
    return !SetEOF(!row);
}
