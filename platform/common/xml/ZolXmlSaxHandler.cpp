/*
 * Walks an element tree depth first and replays it as events, an element's text before its
 * children. The handler that XmlStartElement returns receives the content of that element, while
 * the one that was asked gets the end event. Where it returns null, the first child, if there is
 * one, is refused.
 */
#include "common/xml/ZolXmlSaxHandler.h"

#include "common/ZolObjectP.h"

void ZolXmlSaxContext::Parse(const ZolXmlElement& root, ZolXmlSaxHandler& handler)
{
    m_element = &root;
    handler.XmlStartDocument(*this);
    ParseContent(root, handler);
    m_element = &root;
    handler.XmlEndDocument(*this);
}

const ZolXmlElement& ZolXmlSaxContext::GetElement() const
{
    return ZolRequire(m_element);
}

void ZolXmlSaxContext::ParseContent(const ZolXmlElement& element, ZolXmlSaxHandler& handler)
{
    if (!element.text.IsEmpty())
        handler.XmlCharacters(*this, element.text);
    for (const ZolXmlElement& child : element.children) {
        m_element = &child;
        if (ZolXmlSaxHandler* inner = handler.XmlStartElement(*this, child.name, child.attributes))
            ParseContent(child, *inner);
        else if (!child.children.empty())
            child.children.front().Refuse();
        // The descendants have moved m_element by now, so it is set back for the end event.
        m_element = &child;
        handler.XmlEndElement(*this, child.name);
    }
}

ZolXmlSaxHandler* ZolXmlSaxHandler::XmlStartElement(ZolXmlSaxContext& context, std::wstring_view,
                                                    const ZolXmlAttributeCollection&)
{
    context.GetElement().Refuse();
}
