#include "common/xml/ZolXmlReader.h"

#include "common/ZolException.h"

#include <expat.h>

#include <exception>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kDeepestNesting = 100;
constexpr std::size_t kFirstPiece = 8192;
constexpr std::size_t kLargestPiece = std::size_t{1} << 26;

/// Builds the tree of a document from expat's events.
class TreeBuilder {
public:
    TreeBuilder()
    {
        if (!m_parser)
            throw std::bad_alloc();
        XML_SetUserData(m_parser.get(), this);
        XML_SetElementHandler(m_parser.get(), Callback<&TreeBuilder::Start>, Callback<&TreeBuilder::End>);
        XML_SetCharacterDataHandler(m_parser.get(), Callback<&TreeBuilder::Characters>);
        XML_SetStartDoctypeDeclHandler(m_parser.get(), Callback<&TreeBuilder::Doctype>);
    }

    /// expat scans an unfinished token again with each piece that it is given, so the piece doubles while the stream
    /// fills it: a long tag then costs time in step with its length, not with its square.
    ZolXmlElement Read(ZolIoStream& stream)
    {
        std::vector<std::uint8_t> piece(kFirstPiece);
        for (bool last = false; !last;) {
            const std::size_t count = stream.Read(piece);
            last = count == 0;
            if (XML_Parse(m_parser.get(), reinterpret_cast<const char*>(piece.data()), static_cast<int>(count), last) !=
                XML_STATUS_OK)
                Fail();
            if (count == piece.size() && piece.size() < kLargestPiece)
                piece.resize(2 * piece.size());
        }
        return std::move(m_open.front().children.front());
    }

private:
    /// An exception must not pass through expat, so it is kept and parsing stops.
    template <auto Handler, class... Arguments>
    static void Callback(void* data, Arguments... arguments)
    {
        auto& self = *static_cast<TreeBuilder*>(data);
        try {
            if (!self.m_failure)
                (self.*Handler)(arguments...);
        } catch (...) {
            self.m_failure = std::current_exception();
            XML_StopParser(self.m_parser.get(), XML_FALSE);
        }
    }

    void Start(const char* name, const char** attributes)
    {
        if (m_open.size() > kDeepestNesting)
            Position().Fail(Message(CommonMessage::XmlTooDeep, kDeepestNesting));
        ZolXmlElement& element = m_open.emplace_back();
        element.name = ZolStringP(name);
        element.attributes = ZolXmlAttributeCollection(Position());
        for (; *attributes; attributes += 2)
            element.attributes.Add(ZolStringP(attributes[0]), ZolStringP(attributes[1]));
    }

    void End(const char* /*name*/)
    {
        ZolXmlElement element = std::move(m_open.back());
        m_open.pop_back();
        m_open.back().children.push_back(std::move(element));
    }

    void Characters(const char* text, int length) { m_open.back().text += ZolStringP(std::string_view(text, length)); }

    void Doctype(const char*, const char*, const char*, int)
    {
        Position().Fail(Message(CommonMessage::XmlDoctypeRefused));
    }

    ZolXmlPosition Position() const
    {
        return {static_cast<std::int64_t>(XML_GetCurrentLineNumber(m_parser.get())),
                static_cast<std::int64_t>(XML_GetCurrentColumnNumber(m_parser.get())) + 1};
    }

    [[noreturn]] void Fail() const
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
        Position().Fail(ZolStringP(XML_ErrorString(XML_GetErrorCode(m_parser.get()))));
    }

    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> m_parser{XML_ParserCreate(nullptr), XML_ParserFree};
    /// The elements that have not ended yet, below one that stands for the document.
    std::vector<ZolXmlElement> m_open = std::vector<ZolXmlElement>(1);
    std::exception_ptr m_failure;
};

}  // namespace

ZolObjectP<ZolXmlReader> ZolXmlReader::Create(const ZolObjectP<ZolIoStream>& stream)
{
    stream->Reset();
    return ZolAdopt(new ZolXmlReader(TreeBuilder().Read(*stream)));
}

ZolXmlReader::~ZolXmlReader() = default;
