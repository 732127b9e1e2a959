#include "query/readers/KytRdbmsSelectedClass.h"

#include "api/commands/schema/KytIDescribeSchema.h"
#include "api/schema/KytClass.h"
#include "api/schema/KytFeatureClass.h"
#include "schema/logical/KytSmLpSchema.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpObjectPropertyDefinition.h"

#include <vector>

namespace {

/// The part of a selected identifier that names a property at this depth of nesting; empty when it ends above it.
ZolStringP NameAtDepth(const KytIdentifier& identifier, std::size_t depth)
{
    const auto& scope = identifier.GetScope();
    return depth < scope.size() ? scope[depth] : depth == scope.size() ? identifier.GetName() : ZolStringP();
}

/// The class that the host knows: for the values of an object property, the class that they are objects of.
const KytSmLpClassDefinition& HostVisibleClass(const KytSmLpClassDefinition& logicalClass)
{
    const KytSmSchemaElement* parent = logicalClass.GetParent();
    const auto* property = dynamic_cast<const KytSmLpObjectPropertyDefinition*>(parent ? parent->GetParent() : nullptr);
    return property && property->PeekClass() ? *property->PeekClass() : logicalClass;
}

ZolObjectP<KytClassDefinition> CreateLike(const KytClassDefinition& described)
{
    ZolObjectP<KytClassDefinition> created;
    if (described.GetClassType() == KytClassType::FeatureClass)
        created = KytFeatureClass::Create(described.GetName(), described.GetDescription());
    else
        created = KytClass::Create(described.GetName(), described.GetDescription());
    created->SetIsAbstract(described.GetIsAbstract());
    return created;
}

/// A property has one parent, so it leaves the described class, which is the reader's own copy.
void MoveProperty(std::wstring_view name, KytClassDefinition& described, KytClassDefinition& selected)
{
    const auto property = described.GetProperties()->FindItem(name);
    if (!property)
        return;
    const auto identity = described.GetIdentityProperties()->FindItem(name);
    described.GetProperties()->Remove(property.Peek());
    selected.GetProperties()->Add(property);
    if (identity)
        selected.GetIdentityProperties()->Add(identity);
}

void AddComputedProperty(const KytRdbmsReaderSource& source, const KytIdentifier& identifier,
                         KytClassDefinition& selected)
{
    const auto columns = source.layout.GetItemColumns(*source.rows, identifier.GetText());
    if (columns.empty() || selected.GetProperties()->Contains(identifier.GetText()))
        return;
    const auto property = KytDataPropertyDefinition::Create(identifier.GetText(), L"Computed Property");
    property->SetDataType(RdbmsTypeToDataType(columns.front()->GetDesc().type));
    selected.GetProperties()->Add(property);
    selected.SetIsComputed(true);
}

/// The selected properties that the described class itself has; the first of a chain also gets its computed ones.
ZolObjectP<KytClassDefinition> BuildOneClass(const KytRdbmsReaderSource& source, KytClassDefinition& described,
                                             bool nested)
{
    const auto selected = CreateLike(described);
    const auto* featureClass = dynamic_cast<const KytFeatureClass*>(&described);
    const auto geometry = featureClass ? featureClass->GetGeometryProperty() : nullptr;
    const auto systemProperties =
        described.GetBaseClass() ? KytPropertyDefinitionCollection::Create() : described.GetBaseProperties();
    const auto baseProperties = KytPropertyDefinitionCollection::Create();

    for (const auto& identifier : source.selected) {
        const ZolStringP name = NameAtDepth(*identifier, static_cast<std::size_t>(source.depth));
        if (ZolCast<KytComputedIdentifier>(identifier)) {
            if (!nested)
                AddComputedProperty(source, *identifier, *selected);
            continue;
        }
        if (const auto system = systemProperties->FindItem(name); system && !baseProperties->Contains(name))
            baseProperties->Add(system);
        MoveProperty(name, described, *selected);
        if (geometry && geometry->GetName() == name)
            ZolCast<KytFeatureClass>(selected)->SetGeometryProperty(geometry);
    }

    if (!described.GetBaseClass())
        selected->SetBaseProperties(baseProperties);
    return selected;
}

/// The described class and its base classes, each with the selected properties that it has. They are built one after
/// the other and then linked, the topmost first: a long chain of base classes takes no deep recursion.
ZolObjectP<KytClassDefinition> BuildClassDefinition(const KytRdbmsReaderSource& source, KytClassDefinition& described)
{
    std::vector<ZolObjectP<KytClassDefinition>> lineage;
    for (auto at = ZolObjectP<KytClassDefinition>(&described); at; at = at->GetBaseClass())
        lineage.push_back(BuildOneClass(source, *at, /*nested=*/!lineage.empty()));
    for (std::size_t level = lineage.size() - 1; level-- > 0;)
        lineage[level]->SetBaseClass(lineage[level + 1]);
    return lineage.front();
}

}  // namespace

ZolObjectP<KytClassDefinition> DescribeSelectedClass(const KytRdbmsReaderSource& source)
{
    const KytSmLpClassDefinition& logicalClass = HostVisibleClass(*source.logicalClass);
    const ZolStringP& schemaName = logicalClass.PeekLpSchema()->GetName();
    const auto describe = source.connection->CreateCommand<KytIDescribeSchema>();
    describe->SetSchemaName(schemaName);
    const auto schemas = describe->Execute();

    const auto schema = schemas->FindItem(schemaName);
    const auto described = schema ? schema->GetClasses()->FindItem(logicalClass.GetName()) : nullptr;
    if (described && !source.selected.empty())
        return BuildClassDefinition(source, *described);
    // Held through its schemas, so that it keeps its parent.
    return {schemas, described.Peek()};
}
