#pragma once

#include "common/ZolIoStream.h"
#include "common/xml/ZolXmlElement.h"

/// A well-formed XML document, read whole. Document type declarations are refused, so no entity is ever expanded or
/// fetched, and the depth of nesting is bounded.
class ZolXmlReader final : public ZolIDisposable {
public:
    ~ZolXmlReader() override;

    /// Reads the stream from its first byte. Malformed XML raises a ZolException that says what and where.
    static ZolObjectP<ZolXmlReader> Create(const ZolObjectP<ZolIoStream>& stream);

    const ZolXmlElement& GetRoot() const noexcept { return m_root; }

private:
    explicit ZolXmlReader(ZolXmlElement root) : m_root(std::move(root)) {}

    ZolXmlElement m_root;
};
