#pragma once

#include "common/ZolIoStream.h"
#include "common/ZolStringP.h"

#include <vector>

/// Writes an indented XML document as UTF-8. Nothing reaches the stream until the root element ends, so a failure
/// leaves no half document behind.
class ZolXmlWriter final : public ZolIDisposable {
public:
    ~ZolXmlWriter() override;

    static ZolObjectP<ZolXmlWriter> Create(ZolObjectP<ZolIoStream> stream);
    static ZolObjectP<ZolXmlWriter> Create(ZolObjectP<ZolIoTextWriter> output);

    void WriteStartElement(std::wstring_view name);
    void WriteEndElement();

    /// An element with whatever `writeContent` writes: first attributes, then characters or elements.
    template <class WriteContent>
    void WriteElement(std::wstring_view name, WriteContent writeContent)
    {
        WriteStartElement(name);
        writeContent();
        WriteEndElement();
    }

    /// These two raise for a character that XML cannot hold.
    void WriteAttribute(std::wstring_view name, std::wstring_view value);
    void WriteCharacters(std::wstring_view text);

    /// Writes the attribute unless it has the value that a reader assumes for a missing one.
    template <class Value>
    void WriteOptionalAttribute(std::wstring_view name, const Value& value, const Value& assumed = {})
    {
        if (value == assumed)
            return;
        if constexpr (std::same_as<Value, bool>)
            WriteAttribute(name, value ? L"true" : L"false");
        else
            WriteAttribute(name, ZolStringP::Format(L"%ls", value));
    }

    bool IsInsideElement() const noexcept { return !m_open.empty(); }

private:
    enum class Written { StartTag, Characters, Element };

    explicit ZolXmlWriter(ZolObjectP<ZolIoTextWriter> output) : m_output(std::move(output)) {}

    void CloseStartTag();
    void StartLine();
    void AppendEscaped(std::wstring_view text);

    ZolObjectP<ZolIoTextWriter> m_output;
    ZolStringP m_document = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    std::vector<ZolStringP> m_open;
    Written m_last = Written::Element;
};
