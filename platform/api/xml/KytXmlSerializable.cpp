#include "api/xml/KytXmlSerializable.h"

#include "common/xml/ZolXmlWriter.h"

void KytXmlSerializable::WriteXml(const ZolObjectP<ZolIoStream>& stream, const KytXmlFlags& flags) const
{
    WriteXml(*ZolXmlWriter::Create(stream), flags);
}

void KytXmlSerializable::WriteXml(const ZolObjectP<ZolIoTextWriter>& output, const KytXmlFlags& flags) const
{
    WriteXml(*ZolXmlWriter::Create(output), flags);
}

void KytXmlSerializable::WriteXml(std::wstring_view fileName, const KytXmlFlags& flags) const
{
    // Opening empties the file, so it waits until the document is known to be whole.
    const auto document = ZolIoMemoryStream::Create();
    WriteXml(ZolObjectP<ZolIoStream>(document), flags);
    ZolIoFileStream::Create(fileName, ZolIoFileStream::Mode::Write)->Write(document->GetContent());
}
