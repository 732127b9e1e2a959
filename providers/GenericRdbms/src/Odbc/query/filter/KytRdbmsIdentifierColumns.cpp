// The columns that an identifier stands for, and the joins that lead to them.

#include "query/FinalCast.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "query/filter/FilterSql.h"
#include "query/filter/KytRdbmsFilterProcessor.h"
#include "query/filter/ScopedValue.h"
#include "schema/logical/classes/KytSmLpFeatureClass.h"
#include "schema/logical/properties/KytSmLpAssociationPropertyDefinition.h"
#include "schema/logical/properties/KytSmLpObjectPropertyDefinition.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

using Lookup = KytRdbmsSchemaLookup;

// Null stands for a property without a target class as well as for a target class without a table.
// PeekKeyColumn passes that null on, while JoinObject refuses the filter.
const KytSmLpDbObject* PeekTargetTable(const KytSmLpObjectPropertyDefinition& property)
{
    return property.PeekTargetClass() ? property.PeekTargetClass()->PeekDbObject() : nullptr;
}

/// The column by which the owner of an object is joined to it.
const KytSmPhColumn* PeekKeyColumn(const KytSmLpObjectPropertyDefinition& property)
{
    // A null result is no refusal here: it travels through ColumnsOf to GetIdentifierColumns,
    // which refuses it as a missing column.
    const KytSmLpDbObject* table = PeekTargetTable(property);
    if (!table || table->PeekTargetColumns()->IsEmpty())
        return nullptr;
    // An identifier that names the object itself must come down to one column. A key of several
    // columns can only be used for joining, where JoinObject pairs them one by one.
    if (table->PeekTargetColumns()->GetCount() > 1)
        RefuseFilter(RdbmsMessage::CaseNotHandled);
    return table->PeekTargetColumns()->PeekItemAt(0);
}

/// A property whose column is missing. Where a configuration names a column that the table lacks, that is the user's
/// mistake, and the message says which.
[[noreturn]] void RefuseMissingColumn(const KytSmLpPropertyDefinition& property)
{
    // The message about the mapping needs all three: a simple property, its table and the name of
    // the column that was not found. Any other case, such as an object property without a key
    // column, ends in the internal error below, which carries a schema exception naming the
    // property.
    const auto* simple = dynamic_cast<const KytSmLpSimplePropertyDefinition*>(&property);
    const KytSmPhDbObject* table = property.PeekContainingDbObject();
    if (simple && table && !simple->GetMissingColumnName().IsEmpty())
        throw KytFilterException::Create(Message(RdbmsMessage::MappedColumnMissing, property.GetQName(),
                                                 simple->GetMissingColumnName(), table->GetName()));
    throw KytFilterException::Create(
        Message(RdbmsMessage::InternalError),
        KytSchemaException::Create(Message(RdbmsMessage::NoColumnForProperty, property.GetQName())));
}

/// The columns of one property: a point's ordinates, or a single one.
class PropertyColumns {
public:
    // Takes three columns at most, since the copy goes into an array of fixed size without a
    // check. ColumnsOf passes one, two or three.
    PropertyColumns(std::initializer_list<const KytSmPhColumn*> columns) : m_count(columns.size())
    {
        std::ranges::copy(columns, m_columns.begin());
    }
    const KytSmPhColumn* const* begin() const { return m_columns.data(); }
    const KytSmPhColumn* const* end() const { return m_columns.data() + m_count; }

private:
    std::array<const KytSmPhColumn*, 3> m_columns{};
    std::size_t m_count;
};

/// One that is missing is null.
PropertyColumns ColumnsOf(const KytSmLpPropertyDefinition& property)
{
    // The ordinates are tried first. A geometry without ordinate columns falls through to the
    // single-column cases.
    const auto* point = property.PeekGeometric();
    if (point && point->HasOrdinateColumns()) {
        // A null Z means a point of two dimensions, so it is left out rather than passed on, where
        // it would be refused as missing. X and Y are passed even when null, so that their absence
        // is refused.
        if (point->PeekColumnZ())
            return {point->PeekColumnX(), point->PeekColumnY(), point->PeekColumnZ()};
        return {point->PeekColumnX(), point->PeekColumnY()};
    }
    if (const auto* simple = property.PeekSimple())
        return {simple->PeekColumn()};
    if (const auto* object = dynamic_cast<const KytSmLpObjectPropertyDefinition*>(&property))
        return {PeekKeyColumn(*object)};
    RefuseFilter(RdbmsMessage::CaseNotHandled);
}

}  // namespace

void KytRdbmsFilterProcessor::AppendIdentifierColumn(const KytIdentifier& identifier, bool outerJoins)
{
    AppendString(ZolStringP::Join(GetIdentifierColumns(identifier, outerJoins), L","));
}

// A computed identifier yields its expression as one text. Otherwise the whole name is looked up
// in the statement's class, and only if that fails is the scope walked, with each step adding the
// joins it needs to m_joins. Asking for columns therefore changes the FROM clause. For example,
// "a.b" is first sought as one property; failing that, a is joined and b is sought in its class.
KytRdbmsFilterProcessor::Texts KytRdbmsFilterProcessor::GetIdentifierColumns(const KytIdentifier& identifier,
                                                                             bool outerJoins, bool selected)
{
    if (const KytComputedIdentifier* computed = FindComputed(identifier)) {
        // While the expression is written, names in it no longer resolve to computed identifiers
        // of the select list. Otherwise an item X defined as X + 1 would find itself again without
        // end.
        const ScopedValue noCircles(m_computedNamesVisible, false);
        return {Capture([&] { Visit(computed); })};
    }

    // A property that is named after its column may have a '.' or ':' in its name.
    const Class* holder = m_class.Peek();
    const KytSmLpPropertyDefinition* property = holder->PeekProperties()->PeekItem(identifier.GetText());
    if (!property) {
        // Each step moves the holder on to the class it leads to, so the next name is sought
        // there. With an empty scope the holder stays the statement's class.
        for (const ZolStringP& step : identifier.GetScope())
            holder = &JoinScope(*holder, step, outerJoins);
        property = holder->PeekProperties()->PeekItem(identifier.GetName());
    }
    if (!property)
        RefuseFilter(RdbmsMessage::PropertyIsNotFound, identifier.GetName());

    const ZolStringP& table = TableOf(*holder);
    Texts columns;
    // A point with a Z gives three texts in the order X, Y, Z. One missing column refuses the
    // whole identifier.
    for (const KytSmPhColumn* column : ColumnsOf(*property)) {
        if (!column)
            RefuseMissingColumn(*property);
        columns.push_back(selected ? GetSelectColumn(table, *column)
                                   : m_joins.QualifyColumn(table, column->GetDbName()));
    }
    return columns;
}

// Follows the same path as GetIdentifierColumns, but answers null where that one refuses, so it
// can be asked about any operand without touching the joins.
const KytSmLpDataPropertyDefinition* KytRdbmsFilterProcessor::FindDataProperty(const KytExpression* expression) const
{
    const auto* identifier = dynamic_cast<const KytIdentifier*>(expression);
    if (!identifier || !m_class || FindComputed(*identifier))
        return nullptr;
    const Class* holder = m_class.Peek();
    const KytSmLpPropertyDefinition* property = holder->PeekProperties()->PeekItem(identifier->GetText());
    // For the scope a, b and the name c, step 0 moves to the class of a, and step 1 moves to the
    // class of b and, being the last, looks up c. A step that is unknown or leads to no class sets
    // the holder to null, which ends the loop.
    for (std::size_t step = 0; !property && holder && step < identifier->GetScope().size(); ++step) {
        const KytSmLpPropertyDefinition* scope = holder->PeekProperties()->PeekItem(identifier->GetScope()[step]);
        if (const auto* object = dynamic_cast<const KytSmLpObjectPropertyDefinition*>(scope))
            holder = object->PeekTargetClass();
        else if (const auto* association = dynamic_cast<const KytSmLpAssociationPropertyDefinition*>(scope))
            holder = association->PeekAssociatedClass();
        else
            holder = nullptr;
        if (holder && step + 1 == identifier->GetScope().size())
            property = holder->PeekProperties()->PeekItem(identifier->GetName());
    }
    return dynamic_cast<const KytSmLpDataPropertyDefinition*>(property);
}

// An identifier is computed either by its own type or by naming an item of the select list while
// such names are visible. A property of the class with the same name takes precedence over the
// item.
const KytComputedIdentifier* KytRdbmsFilterProcessor::FindComputed(const KytIdentifier& identifier) const
{
    const KytIdentifier* meant = &identifier;
    const ZolStringP& name = identifier.GetText();
    const bool isComputed = FinalCast<KytComputedIdentifier>(meant) != nullptr;
    if (!isComputed && m_computedNamesVisible && m_options.selected && !m_class->PeekProperties()->Contains(name))
        meant = m_options.selected->FindItem(name).Peek();
    return FinalCast<KytComputedIdentifier>(meant);
}

const KytSmLpClassDefinition& KytRdbmsFilterProcessor::JoinScope(const Class& holder, std::wstring_view propertyName,
                                                                 bool outerJoins)
{
    const KytSmLpPropertyDefinition* property = holder.PeekProperties()->PeekItem(propertyName);
    if (const auto* object = dynamic_cast<const KytSmLpObjectPropertyDefinition*>(property))
        return JoinObject(holder, *object, outerJoins);
    // The association is joined as an inner join even when the caller asks for outer ones, so rows
    // without an associated object drop out. Only object properties honour outerJoins.
    if (const auto* association = dynamic_cast<const KytSmLpAssociationPropertyDefinition*>(property))
        return JoinAssociation(holder, *association, /*outer=*/false);
    RefuseFilter(RdbmsMessage::ExpectedObjectOrAssociation);
}

const KytSmLpClassDefinition&
KytRdbmsFilterProcessor::JoinObject(const Class& holder, const KytSmLpObjectPropertyDefinition& property, bool outer)
{
    // A table that is found also proves that there is a target class, which is why the class is
    // dereferenced below without a test.
    const KytSmLpDbObject* table = PeekTargetTable(property);
    if (!table)
        RefuseFilter(RdbmsMessage::JoinColumnsMissing);
    // The target columns lie in the owner's table and the source columns in the object's. They are
    // paired by position, hence the demand for equal counts, which applies even if no join turns
    // out to be needed.
    const KytSmPhColumnCollection& ownerColumns = *table->PeekTargetColumns();
    const KytSmPhColumnCollection& objectColumns = *table->PeekSourceColumns();
    if (ownerColumns.GetCount() != objectColumns.GetCount())
        RefuseFilter(RdbmsMessage::JoinColumnCountsDiffer);

    const Class& target = *property.PeekTargetClass();
    // An object without a table of its own needs neither a join nor an entry among the used
    // classes.
    if (!Lookup::HasOwnTable<KytFilterException>(property))
        return target;
    // Two empty lists pass the comparison of counts, but the loop would then add no join and leave
    // the object's table unconnected.
    if (ownerColumns.IsEmpty())
        RefuseFilter(RdbmsMessage::JoinColumnsMissing);
    for (std::int32_t index = 0; index < ownerColumns.GetCount(); ++index)
        m_joins.AddTableJoin({TableOf(holder), ownerColumns.GetItem(index)->GetDbName(),
                              Lookup::GetPropertyTableQName(property), objectColumns.GetItem(index)->GetDbName(),
                              outer});
    AddUsedClass(target);
    return target;
}

const KytSmLpClassDefinition&
KytRdbmsFilterProcessor::JoinAssociation(const Class& holder, const KytSmLpAssociationPropertyDefinition& property,
                                         bool outer)
{
    // As with objects, the target columns belong to the holder and the source columns to the
    // associated class. Each pair becomes a join entry of its own, so a key of two columns adds
    // two.
    const Class& associated = ZolRequire(property.PeekAssociatedClass());
    const auto ownColumns = property.GetTargetColumns();
    const auto associatedColumns = property.GetSourceColumns();
    for (std::int32_t index = 0; index < associatedColumns->GetCount(); ++index)
        m_joins.AddTableJoin({TableOf(holder), ownColumns->GetDbString(index), TableOf(associated),
                              associatedColumns->GetDbString(index), outer});
    AddUsedClass(associated);
    return associated;
}

void KytRdbmsFilterProcessor::AddUsedClass(const Class& definition)
{
    // Classes are compared by address, so one that several identifiers lead to is entered once, in
    // the order of first use.
    if (std::ranges::count(m_usedClasses, &definition) == 0)
        m_usedClasses.push_back(&definition);
}
