#pragma once

#include "api/mapping/KytPhysicalElementMapping.h"
#include "api/xml/KytXmlSerializable.h"
#include "common/ZolCollection.h"

class ZolIoStream;

/// How one provider stores the feature schema of the same name. Each provider has its own kind.
class KytPhysicalSchemaMapping : public KytPhysicalElementMapping, public KytXmlSerializable {
public:
    /// The provider's full name, such as "Ixtal.ODBC.3.1".
    virtual ZolStringP GetProvider() const = 0;

    void _writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const override = 0;

protected:
    using KytPhysicalElementMapping::KytPhysicalElementMapping;
};

/// Schema mappings of any providers.
class KytPhysicalSchemaMappingCollection final : public ZolCollection<KytPhysicalSchemaMapping>,
                                                 public KytXmlSerializable {
public:
    static ZolObjectP<KytPhysicalSchemaMappingCollection> Create();

    using ZolCollection::GetItem;
    /// That provider's mapping of the schema, whatever the version; empty when there is none.
    Item GetItem(std::wstring_view providerName, std::wstring_view schemaName) const;

    /// Adds the document's mappings. Those of a provider whose mapping library is not loaded are passed over.
    void ReadXml(const ZolObjectP<ZolIoStream>& document);
    void _writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const override;
};

/// While it exists, ReadXml can read the mappings that `create` makes. A mapping library keeps a static one.
class KytSchemaMappingRegistration {
public:
    using Factory = ZolObjectP<KytPhysicalSchemaMapping> (*)();

    explicit KytSchemaMappingRegistration(Factory create);
    KytSchemaMappingRegistration(const KytSchemaMappingRegistration&) = delete;
    ~KytSchemaMappingRegistration();

private:
    Factory m_create;
};
