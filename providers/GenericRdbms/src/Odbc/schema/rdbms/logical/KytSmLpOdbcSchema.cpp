/*
 * Implements the logical schema of an ODBC data source as a set of factory methods, plus the
 * collection that creates such schemas. Each kind of element can be built in two ways: from a host
 * definition in the API's schema model, or from a row that a physical reader delivers. The
 * collection's two NewSchema overloads start either path, and the schema then answers the base
 * class's requests for classes and properties with their ODBC versions. Object and association
 * properties are refused on both paths by an exception, so no such element is ever built here.
 */
#include "schema/rdbms/logical/KytSmLpOdbcSchema.h"

#include "SchemaMgr/KytOdbcOvPhysicalSchemaMapping.h"
#include "api/KytException.h"
#include "api/schema/KytFeatureClass.h"
#include "schema/rdbms/logical/KytSmLpGrdSchema.h"
#include "schema/rdbms/logical/KytSmLpOdbcClass.h"
#include "schema/rdbms/logical/KytSmLpOdbcMessages.h"
#include "schema/rdbms/logical/KytSmLpOdbcPropertyDefinition.h"

namespace {

class KytSmLpOdbcSchema final : public KytSmLpGrdSchema {
    using Class = KytSmLpClassDefinition;
    using PropertyRow = KytSmPhClassPropertyReader;

public:
    KytSmLpOdbcSchema(KytSmPhSchemaReader& row, KytSmLpSchemaCollection& schemas) : KytSmLpGrdSchema(row, schemas) {}

    KytSmLpOdbcSchema(const KytFeatureSchema& host, KytSmLpSchemaCollection& schemas) : KytSmLpGrdSchema(host, schemas)
    {
    }

    ZolObjectP<KytPhysicalSchemaMapping> GetSchemaMappings(bool includeDefaults) const override
    {
        auto mapping = KytOdbcOvPhysicalSchemaMapping::Create(GetName());
        // The mapping is made first and then filled. When SetSchemaMappings returns false it is
        // dropped, so callers must be ready for a null result.
        return SetSchemaMappings(*mapping, includeDefaults) ? mapping : nullptr;
    }

    NewProperty NewDataProperty(const KytDataPropertyDefinition& host, Class& parent) const override
    {
        return ZolMake<KytSmLpOdbcDataPropertyDefinition>(host, parent);
    }

    NewProperty NewDataProperty(PropertyRow& row, Class& parent) const override
    {
        return ZolMake<KytSmLpOdbcDataPropertyDefinition>(row, parent);
    }

    NewProperty NewGeometricProperty(const KytGeometricPropertyDefinition& host, const KytSmLpOrdinateNames& columns,
                                     Class& parent) const override
    {
        return ZolMake<KytSmLpOdbcGeometricPropertyDefinition>(host, columns, parent);
    }

    NewProperty NewGeometricProperty(const KytGeometricPropertyDefinition& host, Class& parent) const override
    {
        // The empty braces stand for value-initialised ordinate names. That temporary lives only
        // until this statement ends, so the property must not keep a reference to it.
        return NewGeometricProperty(host, {}, parent);
    }

    NewProperty NewGeometricProperty(PropertyRow& row, Class& parent) const override
    {
        return ZolMake<KytSmLpOdbcGeometricPropertyDefinition>(row, parent);
    }

    NewProperty NewObjectProperty(const KytObjectPropertyDefinition&, Class&) const override
    {
        // Raising here instead of returning null stops the schema from being built without the
        // property.
        throw KytCommandException::Create(Message(RdbmsMessage::ObjectPropertiesNotSupported));
    }

    NewProperty NewObjectProperty(PropertyRow&, Class&) const override
    {
        // The refusal also covers rows already stored, so reading a schema that holds such a
        // property fails just as defining one does.
        throw KytCommandException::Create(Message(RdbmsMessage::ObjectPropertiesNotSupported));
    }

    NewProperty NewAssociationProperty(const KytAssociationPropertyDefinition&, Class&) const override
    {
        throw KytCommandException::Create(Message(RdbmsMessage::AssociationPropertiesNotSupported));
    }

    NewProperty NewAssociationProperty(PropertyRow&, Class&) const override
    {
        throw KytCommandException::Create(Message(RdbmsMessage::AssociationPropertiesNotSupported));
    }

private:
    ZolObjectP<Class> NewFeatureClass(const KytFeatureClass& host) override
    {
        // The class takes this schema as its parent by reference, as the other class factories
        // below do.
        return ZolMake<KytSmLpOdbcFeatureClass>(host, *this);
    }

    ZolObjectP<Class> NewFeatureClass(KytSmPhClassReader& row) override
    {
        return ZolMake<KytSmLpOdbcFeatureClass>(row, *this);
    }

    ZolObjectP<Class> NewClass(const KytClassDefinition& host) override
    {
        return ZolMake<KytSmLpOdbcClass>(host, *this);
    }
    ZolObjectP<Class> NewClass(KytSmPhClassReader& row) override { return ZolMake<KytSmLpOdbcClass>(row, *this); }
};

}  // namespace

ZolObjectP<KytSmLpSchema> KytSmLpOdbcSchemaCollection::NewSchema(const KytFeatureSchema& host)
{
    return ZolMake<KytSmLpOdbcSchema>(host, *this);
}

ZolObjectP<KytSmLpSchema> KytSmLpOdbcSchemaCollection::NewSchema(KytSmPhSchemaReader& row)
{
    return ZolMake<KytSmLpOdbcSchema>(row, *this);
}
