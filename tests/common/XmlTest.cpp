#include "common/xml/ZolXmlReader.h"
#include "common/xml/ZolXmlWriter.h"
#include "support/Raises.h"
#include "support/TestDatabase.h"

TEST(Xml, AnyTextSurvivesAFile)
{
    const ZolStringP text = L" <a> & \"O'Neil\"\t東京😀\r\n]]> ";
    const ZolStringP path((ScratchFolder() / "東.xml").string());
    const auto writer =
        ZolXmlWriter::Create(ZolObjectP<ZolIoStream>(ZolIoFileStream::Create(path, ZolIoFileStream::Mode::Write)));
    writer->WriteElement(L"root", [&] {
        writer->WriteAttribute(L"value", text);
        writer->WriteElement(L"child", [&] { writer->WriteCharacters(text); });
        EXPECT_RAISES(writer->WriteCharacters(L"\x01"), ZolException, L"U+0001");
    });

    const auto reader = ZolXmlReader::Create(ZolIoFileStream::Create(path));
    EXPECT_EQ(reader->GetRoot().attributes.GetString(L"value"), text);
    EXPECT_EQ(reader->GetRoot().children.at(0).text, text);
    EXPECT_RAISES(ZolIoFileStream::Create(path + L".missing"), ZolException, L"東.xml.missing");
}

TEST(Xml, BadDocumentsAreRefusedWithWhatAndWhere)
{
    std::string deep;
    for (int depth = 0; depth < 100'000; ++depth)
        deep += "<a>";
    const std::pair<std::string, std::wstring_view> cases[]{
        {"", L"line 1, column 1: no element found"},
        {"<a>\n <b></a>", L"line 2, column 7: mismatched tag"},
        {"<a>\xFF</a>", L"line 1, column 4: not well-formed"},
        {"<a>&unknown;</a>", L"undefined entity"},
        {"<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><a>&e;</a>", L"document type declaration"},
        {deep, L"nested more than 100 deep"},
    };
    for (const auto& [document, problem] : cases)
        EXPECT_RAISES(ZolXmlReader::Create(ZolIoMemoryStream::Create(document)), ZolException, problem);
}
