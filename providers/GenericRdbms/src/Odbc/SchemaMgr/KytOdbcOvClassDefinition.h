/*
 * Declares the typed face of a class mapping and of the collection that holds such mappings. Both
 * build on what the relational base classes store: the public methods show it as ODBC types, and
 * the private overrides are the hooks through which XML reading creates and adds the parts. A
 * class mapping is made through its static Create, since its constructor is private.
 */
#pragma once

#include "SchemaMgr/KytOdbcOvPropertyDefinition.h"
#include "SchemaMgr/KytOdbcOvTable.h"
#include "common/ZolRestrictedNamedCollection.h"
#include "overrides/KytRdbmsOvClassDefinition.h"

/// Names the table of the class of the same name, and the columns of its properties.
class KytOdbcOvClassDefinition final : public KytRdbmsOvClassDefinition {
public:
    static ZolObjectP<KytOdbcOvClassDefinition> Create(std::wstring_view name = {});

    ZolObjectP<KytOdbcOvPropertyDefinitionCollection> GetProperties() const;

    /// Empty when none is set.
    ZolObjectP<KytOdbcOvTable> GetTable() const;
    void SetTable(ZolObjectP<KytOdbcOvTable> table);

private:
    explicit KytOdbcOvClassDefinition(std::wstring_view name) : KytRdbmsOvClassDefinition(name) {}

    void CreateTable(ZolXmlSaxContext& context, const Attributes& attributes) override;
    ZolObjectP<KytRdbmsOvDataPropertyDefinition> CreateDataProperty(ZolXmlSaxContext& context,
                                                                    const Attributes& attributes,
                                                                    const Attributes& columnAttributes) override;
    ZolObjectP<KytRdbmsOvGeometricPropertyDefinition>
    CreateGeometricProperty(ZolXmlSaxContext& context, const Attributes& attributes,
                            const Attributes& columnAttributes) override;
    void AddProperty(const ZolObjectP<KytRdbmsOvPropertyDefinition>& property) override;

    // A typed view built on the base class's collection. The initializer may call
    // GetRdbmsProperties because base classes are constructed before members.
    ZolObjectP<KytOdbcOvPropertyDefinitionCollection> m_propertyView =
        KytOdbcOvPropertyDefinitionCollection::Create(GetRdbmsProperties());
};

/// The class mappings of a schema, seen as the ODBC type.
class KytOdbcOvClassCollection final
    : public ZolRestrictedNamedCollection<KytOdbcOvClassDefinition, KytRdbmsOvClassDefinition> {
public:
    ~KytOdbcOvClassCollection() override;

    // `base` is the collection to be wrapped; the physical schema mapping passes the one from its
    // GetRdbmsClasses.
    static ZolObjectP<KytOdbcOvClassCollection> Create(ZolObjectP<KytRdbmsOvClassCollection> base = {});

private:
    using ZolRestrictedNamedCollection::ZolRestrictedNamedCollection;
};
