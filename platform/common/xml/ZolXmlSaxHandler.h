#pragma once

#include "common/xml/ZolXmlElement.h"

class ZolXmlSaxHandler;

/// Hands an element's content to handlers event by event, and tells them where in the document they are.
class ZolXmlSaxContext {
public:
    /// Gives the handler everything inside the element, between XmlStartDocument and XmlEndDocument.
    void Parse(const ZolXmlElement& root, ZolXmlSaxHandler& handler);

    /// The element that is starting or ending.
    const ZolXmlElement& GetElement() const;

private:
    void ParseContent(const ZolXmlElement& element, ZolXmlSaxHandler& handler);

    const ZolXmlElement* m_element = nullptr;
};

/// An object that builds itself from XML. By default it refuses every element and ignores every other event.
class ZolXmlSaxHandler {
public:
    virtual void XmlStartDocument(ZolXmlSaxContext&) {}
    virtual void XmlEndDocument(ZolXmlSaxContext&) {}

    /// Returns the handler of the element's content, borrowed until the element ends; null when it may have none.
    virtual ZolXmlSaxHandler* XmlStartElement(ZolXmlSaxContext& context, std::wstring_view name,
                                              const ZolXmlAttributeCollection& attributes);
    /// Comes to the handler that was told of the element's start.
    virtual void XmlEndElement(ZolXmlSaxContext&, std::wstring_view /*name*/) {}
    virtual void XmlCharacters(ZolXmlSaxContext&, std::wstring_view /*text*/) {}

protected:
    ~ZolXmlSaxHandler() = default;
};
