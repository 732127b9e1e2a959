#pragma once

#include "api/schema/KytDataPropertyDefinition.h"
#include "api/schema/KytFeatureSchemaCollection.h"

#include <string_view>
#include <unordered_map>
#include <vector>

class KytSmLpAssociationPropertyDefinition;
class KytSmLpClassDefinition;
class KytSmLpObjectPropertyDefinition;
class KytSmLpPropertyDefinition;
class KytSmLpSchema;
class KytSmLpSchemaCollection;
class KytSmLpSchemaElement;

/// Turns logical schemas into the API's schema objects. Each class and property is converted once, so two references
/// to one class lead to one object, and classes that refer to each other come to an end.
class KytRdbmsSchemaDescriber {
public:
    /// The named schema and all that it uses or, with an empty name, every schema; never the metaclasses' own. All
    /// elements are in the unchanged state.
    static ZolObjectP<KytFeatureSchemaCollection> Describe(const KytSmLpSchemaCollection& schemas,
                                                           std::wstring_view schemaName);

private:
    /// From each logical element that has been converted to what it has become.
    template <class Logical, class Host>
    using MappingCollection = std::unordered_map<const Logical*, ZolObjectP<Host>>;

    KytRdbmsSchemaDescriber() = default;

    void Want(const KytSmLpSchema* schema);
    void Finish(const KytSmLpSchemaElement& element, KytSchemaElement& host);

    ZolObjectP<KytFeatureSchema> ConvertSchema(const KytSmLpSchema& schema);
    /// Both give nothing for nothing. A read-only association gives nothing either.
    ZolObjectP<KytClassDefinition> ConvertClass(const KytSmLpClassDefinition* definition);
    ZolObjectP<KytPropertyDefinition> ConvertProperty(const KytSmLpPropertyDefinition* property);

    /// Converts one class whose base class, if any, has been converted.
    void ConvertOneClass(const KytSmLpClassDefinition& definition);
    ZolObjectP<KytClassDefinition> CreateClass(const KytSmLpClassDefinition& definition);
    void AddProperties(const KytSmLpClassDefinition& definition, KytClassDefinition& host);
    ZolObjectP<KytPropertyDefinition> CreateProperty(const KytSmLpPropertyDefinition& property);
    ZolObjectP<KytPropertyDefinition> CreateObjectProperty(const KytSmLpObjectPropertyDefinition& property);
    ZolObjectP<KytPropertyDefinition> CreateAssociation(const KytSmLpAssociationPropertyDefinition& property);
    ZolObjectP<KytDataPropertyDefinition> ConvertDataProperty(const KytSmLpPropertyDefinition* property);

    /// The schemas to describe, in order. It grows while they are.
    std::vector<const KytSmLpSchema*> m_wanted;
    MappingCollection<KytSmLpClassDefinition, KytClassDefinition> m_classes;
    MappingCollection<KytSmLpPropertyDefinition, KytPropertyDefinition> m_properties;
};
