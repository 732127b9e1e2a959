/*
 * Runs the queries for the objects that a parent reader's current row refers to, and wraps their
 * results in new readers. OpenNestedReader picks the path by the property's kind. Both paths turn
 * the schema's column pairs into a join, and SelectMatching binds the row's values to it. An
 * association whose columns were already joined into a top-level result is read from there,
 * without a query. The parent has to be on a row, because the join values are taken from its
 * columns at the time of the call.
 */
#include "query/readers/KytRdbmsNestedReaders.h"

#include "query/KytRdbmsSchemaLookup.h"
#include "query/filter/KytRdbmsFilterProcessor.h"
#include "query/readers/ReaderMessages.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpAssociationPropertyDefinition.h"
#include "schema/logical/properties/KytSmLpObjectPropertyDefinition.h"

#include <algorithm>

namespace {

using Class = KytSmLpClassDefinition;
using Lookup = KytRdbmsSchemaLookup;

/// The column of the reader's own table, whether the select has named its property or not.
const GdbiColumn& GetJoinColumn(const KytRdbmsReaderSource& source, const KytRdbmsJoinColumn& column)
{
    // A select that names its properties may lack the column under its own name, so the property
    // mapped to it is then looked up as a selected item. With neither, the error names the
    // property, or the bare column when no property maps to it.
    if (const GdbiColumn* own = source.layout.FindOwnColumn(*source.rows, column.inRow))
        return *own;
    const auto* property = source.logicalClass->PeekProperties()->FindItemByColumn(column.inRow);
    const auto named = source.layout.GetItemColumns(*source.rows, property ? property->GetName() : ZolStringP());
    if (named.empty())
        throw KytCommandException::Create(
            Message(RdbmsMessage::PropertyNotSelected, property ? property->GetName() : column.inRow));
    return *named.front();
}

/// Empty when the property has no usable join.
KytRdbmsJoin JoinOf(const KytSmLpObjectPropertyDefinition& property)
{
    const Class* target = property.PeekTargetClass();
    const KytSmLpDbObject* table = target ? target->PeekDbObject() : nullptr;
    // Columns are paired by index, so unequal counts give no usable pairing. The empty join makes
    // GetObjectReader raise, while IsNestedObjectNull reports the object as null.
    if (!table || table->PeekSourceColumns()->GetCount() != table->PeekTargetColumns()->GetCount())
        return {};

    KytRdbmsJoin join;
    // The target column is the one in the current row, and the source column belongs to the nested
    // table: target ID and source PARENT_ID of table T become inRow ID and inTable T.PARENT_ID.
    for (std::int32_t index = 0; index < table->PeekTargetColumns()->GetCount(); ++index)
        join.push_back(
            {table->PeekTargetColumns()->GetItem(index)->GetName(),
             Lookup::GetTableQName(*target) + L"." + table->PeekSourceColumns()->GetItem(index)->GetDbName()});
    return join;
}

// Here the table's columns stay unqualified, which is enough because the association's select
// reads from a single table. The loop runs over the source columns, so the property needs a target
// column for each of them.
KytRdbmsJoin JoinOf(const KytSmLpAssociationPropertyDefinition& property)
{
    KytRdbmsJoin join;
    for (std::int32_t index = 0; index < property.GetSourceColumns()->GetCount(); ++index)
        join.push_back(
            {property.GetTargetColumns()->GetString(index), property.GetSourceColumns()->GetDbString(index)});
    return join;
}

KytRdbmsReaderSource NestedIn(const KytRdbmsReaderSource& parent, const Class& nestedClass,
                              std::shared_ptr<GdbiResultSet> rows, KytRdbmsResultLayout layout = {})
{
    // The nested class is held through the parent's, which keeps it alive. The selected
    // identifiers are passed on whole; the greater depth tells how many leading parts of their
    // scopes are already used up.
    return {parent.connection, std::move(rows), {parent.logicalClass, &nestedClass},
            std::move(layout), parent.selected, parent.depth + 1};
}

/// The class that a selected identifier's scope leads to from the parent's; null when it leads nowhere.
const Class* FollowScope(const KytRdbmsReaderSource& parent, const KytIdentifier& identifier)
{
    const Class* reached = parent.logicalClass.Peek();
    const auto& scope = identifier.GetScope();
    // The scope parts before the parent's depth have already led to the parent's class. For the
    // scope A.B at depth 1 only B is followed. A part that is not an object property ends the walk
    // with null.
    for (auto part = static_cast<std::size_t>(parent.depth); reached && part < scope.size(); ++part) {
        const auto* property =
            dynamic_cast<const KytSmLpObjectPropertyDefinition*>(reached->PeekProperties()->PeekItem(scope[part]));
        const auto* mapping = property ? property->PeekMappingDefinition() : nullptr;
        if (mapping && mapping->GetMappingType() != KytSmLpPropertyMappingType::Concrete)
            throw KytSchemaException::Create(Message(RdbmsMessage::UnsupportedMappingType));
        reached = mapping ? mapping->PeekTargetClass() : nullptr;
    }
    return reached;
}

/// The selected data properties of the target class, then its identity.
ZolStringP SelectListOf(const KytRdbmsReaderSource& parent, const Class& target)
{
    std::vector<ZolStringP> columns;
    const auto add = [&](const KytSmLpPropertyDefinition* property) {
        if (const auto* data = dynamic_cast<const KytSmLpDataPropertyDefinition*>(property))
            columns.push_back(Lookup::GetTableQName(target) + L"." + Lookup::GetColumnQName(*data));
    };
    // An identifier without a scope names a property of the top-level class, so it is skipped. One
    // whose scope goes on past the target leads to another class and is left to the reader nested
    // further down.
    for (const auto& identifier : parent.selected)
        if (!identifier->GetScope().empty() && FollowScope(parent, *identifier) == &target)
            add(target.PeekProperties()->PeekItem(identifier->GetName()));
    // The identity is added even when it was not selected. A selected identity property is
    // therefore listed twice.
    for (const auto& property : *target.PeekIdentityProperties())
        add(property.Peek());
    // With Owner.Name selected and Id as the identity, the list for Owner's table T is
    // T.Name,T.Id. If nothing was selected, or nothing in the list is a data property, all columns
    // are fetched.
    return parent.selected.empty() || columns.empty() ? L"*" : ZolStringP::Join(columns, L",");
}

ZolStringP OrderOf(const KytSmLpObjectPropertyDefinition& property, std::wstring_view table)
{
    const KytSmLpDataPropertyDefinition* identity = property.PeekIdentityProperty();
    // Other collections, and those without an identity column to sort by, come in whatever order
    // the database returns them.
    if (property.GetObjectType() != KytObjectType::OrderedCollection || !identity || !identity->PeekColumn())
        return {};
    return ZolStringP::Format(L" order by %ls.%ls %ls", table, Lookup::GetColumnQName(*identity),
                              property.GetOrderType() == KytOrderType::Descending ? L"desc " : L"");
}

ZolObjectP<KytIFeatureReader> GetObjectReader(const KytRdbmsReaderSource& parent,
                                              const KytSmLpObjectPropertyDefinition& property)
{
    const Class* target = property.PeekTargetClass();
    // A missing class yields no reader, whereas a class that is there but cannot be joined raises
    // below.
    if (!target || !property.PeekClass())
        return nullptr;
    const KytRdbmsJoin join = JoinOf(property);
    if (join.empty())
        throw KytFilterException::Create(
            Message(RdbmsMessage::BadTargetClass, property.GetName(), parent.logicalClass->GetQName()));

    const ZolStringP table = Lookup::GetTableQName(*target);
    // The filter processor may bring in a further table. The comma before it and the "and" before
    // its condition both depend on the condition, so the extra table has to be empty whenever the
    // condition is.
    const auto extra = parent.connection->GetFilterProcessor()->GetTableJoin(*target, KytRdbmsCallType::Select);
    const bool joined = !extra.condition.IsEmpty();
    const ZolStringP head = ZolStringP::Format(L"select %ls from %ls%ls%ls where ", SelectListOf(parent, *target),
                                               table, joined ? L"," : L"", extra.table);
    // The tail follows the join's condition, so the extra condition must come before the order
    // clause.
    const ZolStringP tail = (joined ? L" and " + extra.condition : ZolStringP()) + OrderOf(property, table);
    return ZolMake<KytRdbmsFeatureSubsetReader>(
        NestedIn(parent, *target, SelectMatching(*parent.connection, head, join, parent, tail)));
}

ZolObjectP<KytIFeatureReader> GetAssociationReader(const KytRdbmsReaderSource& parent,
                                                   const KytSmLpAssociationPropertyDefinition& property)
{
    const Class* associated = property.PeekAssociatedClass();
    if (!associated)
        return nullptr;
    // The nested reader shares the parent's result set, so it describes the associated object only
    // while the parent stays on this row. Deeper readers always run a query.
    if (auto joined = parent.layout.Below(property.GetName()); joined && parent.depth == 0)
        return ZolMake<KytRdbmsObjectFeatureReader>(NestedIn(parent, *associated, parent.rows, std::move(*joined)));

    const ZolStringP head = ZolStringP::Format(L"select * from %ls where ", Lookup::GetTableQName(*associated));
    return ZolMake<KytRdbmsFeatureSubsetReader>(
        NestedIn(parent, *associated, SelectMatching(*parent.connection, head, JoinOf(property), parent)));
}

}  // namespace

std::unique_ptr<GdbiResultSet> SelectMatching(KytRdbmsConnection& connection, std::wstring_view head,
                                              const KytRdbmsJoin& join, const KytRdbmsReaderSource& row,
                                              std::wstring_view tail)
{
    // Placeholders are numbered from 1. A join of two columns gives "a = first and b = second",
    // with "and" only between them.
    int position = 0;
    const ZolStringP condition = ZolStringP::Join(join, L" and ", [&](const KytRdbmsJoinColumn& column) {
        return column.inTable + L" = " + connection.GetBindPlaceholder(++position);
    });
    const auto statement = connection.GetOpenDbiConnection().GetSession().Prepare(head + condition + tail);
    // The count starts again so that the second pass over the join gives each value the position
    // of its placeholder.
    position = 0;
    for (const KytRdbmsJoinColumn& column : join)
        statement->BindValue(++position, GetJoinColumn(row, column).GetValue());
    return statement->ExecuteQuery();
}

// The property must be an object or association property: the cast to a reference throws
// std::bad_cast for another kind.
bool IsNestedObjectNull(const KytSmLpPropertyDefinition& property, const KytRdbmsReaderSource& row)
{
    const auto* object = dynamic_cast<const KytSmLpObjectPropertyDefinition*>(&property);
    const KytRdbmsJoin join =
        object ? JoinOf(*object) : JoinOf(dynamic_cast<const KytSmLpAssociationPropertyDefinition&>(property));
    // One NULL among several join columns is enough, since a partial key refers to no object. A
    // join column that the select left out raises instead of counting as null.
    return join.empty() || std::ranges::any_of(join, [&](const KytRdbmsJoinColumn& column) {
               return GetJoinColumn(row, column).IsNull();
           });
}

ZolObjectP<KytIFeatureReader> OpenNestedReader(const KytRdbmsReaderSource& parent,
                                               const KytSmLpPropertyDefinition& property)
{
    if (const auto* association = dynamic_cast<const KytSmLpAssociationPropertyDefinition*>(&property))
        return GetAssociationReader(parent, *association);
    if (const auto* object = dynamic_cast<const KytSmLpObjectPropertyDefinition*>(&property))
        return GetObjectReader(parent, *object);
    throw KytCommandException::Create(Message(RdbmsMessage::NotAnObjectProperty, property.GetName()));
}
