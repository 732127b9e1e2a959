/*
 * Builds the document in one string, m_document, and hands it to the output in a single write when
 * the outermost element ends. The stack m_open holds the names of the elements still open and
 * gives both the indent and the end tags. What was written last is kept in m_last, which tells
 * whether a start tag still lacks its closing bracket. Calls out of order raise; a second root
 * does too, since the string is empty once the first has ended.
 */
#include "common/xml/ZolXmlWriter.h"

#include "common/ZolException.h"

namespace {

constexpr std::size_t kIndent = 2;

/// Empty for a character that stands for itself. A reader would turn literal white space in an attribute to blanks.
std::wstring_view ReferenceTo(wchar_t character)
{
    static constexpr std::pair<wchar_t, std::wstring_view> kReferences[]{
        {L'&', L"&amp;"}, {L'<', L"&lt;"},   {L'>', L"&gt;"},  {L'"', L"&quot;"},
        {L'\t', L"&#9;"}, {L'\n', L"&#10;"}, {L'\r', L"&#13;"}};
    for (const auto& [escaped, reference] : kReferences)
        if (escaped == character)
            return reference;
    return {};
}

void RequireThat(bool callIsInOrder)
{
    if (!callIsInOrder)
        throw ZolException::Create(Message(CommonMessage::Unready));
}

}  // namespace

ZolObjectP<ZolXmlWriter> ZolXmlWriter::Create(ZolObjectP<ZolIoStream> stream)
{
    return Create(ZolIoTextWriter::Create(std::move(stream)));
}

ZolObjectP<ZolXmlWriter> ZolXmlWriter::Create(ZolObjectP<ZolIoTextWriter> output)
{
    return ZolAdopt(new ZolXmlWriter(std::move(output)));
}

void ZolXmlWriter::WriteStartElement(std::wstring_view name)
{
    RequireThat(!m_document.IsEmpty());
    CloseStartTag();
    StartLine();
    m_document += ZolStringP(L"<") + name;
    m_open.emplace_back(name);
    m_last = Written::StartTag;
}

void ZolXmlWriter::WriteEndElement()
{
    RequireThat(IsInsideElement());
    // The name leaves the stack before StartLine runs, so the end tag is indented as far as its
    // start tag.
    const ZolStringP name = std::move(m_open.back());
    m_open.pop_back();
    // After text the end tag stays on the same line, because a line break there would become part
    // of the content.
    if (m_last == Written::Element)
        StartLine();
    m_document += m_last == Written::StartTag ? ZolStringP(L"/>") : L"</" + name + L">";
    m_last = Written::Element;

    if (!IsInsideElement())
        m_output->Write(std::exchange(m_document, {}) + L"\n");
}

void ZolXmlWriter::WriteAttribute(std::wstring_view name, std::wstring_view value)
{
    // Writing an attribute leaves m_last alone, so more may follow until text, a child or the end
    // tag closes the start tag.
    RequireThat(m_last == Written::StartTag);
    m_document += ZolStringP(L" ") + name + L"=\"";
    AppendEscaped(value);
    m_document += L'"';
}

void ZolXmlWriter::WriteCharacters(std::wstring_view text)
{
    RequireThat(IsInsideElement());
    CloseStartTag();
    AppendEscaped(text);
    m_last = Written::Characters;
}

void ZolXmlWriter::CloseStartTag()
{
    if (m_last == Written::StartTag)
        m_document += L'>';
}

void ZolXmlWriter::StartLine()
{
    m_document += L'\n' + std::wstring(m_open.size() * kIndent, L' ');
}

void ZolXmlWriter::AppendEscaped(std::wstring_view text)
{
    for (const wchar_t character : text) {
        // The lookup comes first, so a tab is written as a reference, while a control character
        // without one, such as U+0001, raises.
        if (const auto reference = ReferenceTo(character); !reference.empty())
            m_document += reference;
        else if (character < L' ' || character == L'\xFFFE' || character == L'\xFFFF')
            throw ZolException::Create(Message(CommonMessage::XmlCharacterRefused, static_cast<int>(character)));
        else
            m_document += character;
    }
}

ZolXmlWriter::~ZolXmlWriter() = default;
