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

namespace {

/// A document in memory that counts how often it is read from.
class CountedStream final : public ZolIoStream {
public:
    explicit CountedStream(std::string_view content) : m_content(ZolIoMemoryStream::Create(content)) {}

    int GetReads() const noexcept { return m_reads; }

    std::size_t Read(std::span<std::uint8_t> buffer) override
    {
        ++m_reads;
        return m_content->Read(buffer);
    }
    void Write(std::string_view bytes) override { m_content->Write(bytes); }
    void Reset() override { m_content->Reset(); }

private:
    ZolObjectP<ZolIoMemoryStream> m_content;
    int m_reads = 0;
};

}  // namespace

TEST(Xml, ALongAttributeIsReadInFewPieces)
{
    // The parser scans an unfinished tag again with every piece it is given, so a long tag in pieces of one size
    // costs time that grows with the square of its length. Pieces that grow keep it in step with the length.
    constexpr std::size_t kLength = 4 << 20;
    const std::string value(kLength, 'v');
    const auto stream = ZolMake<CountedStream>("<a b='" + value + "'><c/></a>");
    const auto reader = ZolXmlReader::Create(stream);
    EXPECT_EQ(reader->GetRoot().attributes.GetString(L"b").GetLength(), kLength);
    EXPECT_EQ(reader->GetRoot().children.size(), 1);
    EXPECT_LE(stream->GetReads(), 20) << "the document was read in too many pieces";
}
