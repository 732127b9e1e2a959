#pragma once

#include "SchemaMgr/KytOdbcOvClassDefinition.h"
#include "overrides/KytRdbmsOvPhysicalSchemaMapping.h"

/// Says, for the feature schema of the same name, which table of an ODBC data source holds each class and which
/// columns hold its properties. Give it to an apply-schema command, or write it into a configuration document.
class KytOdbcOvPhysicalSchemaMapping final : public KytRdbmsOvPhysicalSchemaMapping {
public:
    static constexpr std::wstring_view kProviderName = L"Ixtal.ODBC.3.1";
    static constexpr std::wstring_view kXmlNamespace = L"urn:kyt:odbc:schema-mapping";

    static ZolObjectP<KytOdbcOvPhysicalSchemaMapping> Create(std::wstring_view name = {});

    ZolStringP GetProvider() const override;
    ZolObjectP<KytOdbcOvClassCollection> GetClasses() const;

private:
    explicit KytOdbcOvPhysicalSchemaMapping(std::wstring_view name) : KytRdbmsOvPhysicalSchemaMapping(name) {}

    void _writeXmlAttributes(ZolXmlWriter& writer, const KytXmlFlags& flags) const override;
    ZolObjectP<KytRdbmsOvClassDefinition> CreateClass(ZolXmlSaxContext& context,
                                                      const ZolXmlAttributeCollection& attributes) override;
    void AddClass(const ZolObjectP<KytRdbmsOvClassDefinition>& definition) override;

    ZolObjectP<KytOdbcOvClassCollection> m_classView = KytOdbcOvClassCollection::Create(GetRdbmsClasses());
};
