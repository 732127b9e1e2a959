// The clauses of a SELECT, and the statement made of them.

#include "api/expression/KytFunction.h"
#include "connection/KytRdbmsConnection.h"
#include "dbaccess/SqlText.h"
#include "query/FinalCast.h"
#include "query/KytRdbmsSchemaLookup.h"
#include "query/filter/FilterSql.h"
#include "query/filter/KytRdbmsFilterProcessor.h"
#include "query/filter/ScopedValue.h"
#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/properties/KytSmLpAssociationPropertyDefinition.h"
#include "schema/logical/properties/KytSmLpObjectPropertyDefinition.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

using Lookup = KytRdbmsSchemaLookup;

// Walks an expression to learn whether it calls an aggregate function. Which names count is asked
// of the processor, since IsAggregateFunction is virtual and a provider may have its own. Once
// m_found is set it stays set, so an instance can go on to another expression only while the
// answer is still false.
class FindAggregate final : public KytRdbmsBaseFilterProcessor {
public:
    explicit FindAggregate(const KytRdbmsFilterProcessor& processor) : m_processor(processor) {}

    bool IsIn(const KytExpression& expression)
    {
        expression.Process(*this);
        return m_found;
    }

    void ProcessFunction(const KytFunction& function) override
    {
        m_found = m_found || m_processor.IsAggregateFunction(function.GetName());
        if (!m_found)
            KytRdbmsBaseFilterProcessor::ProcessFunction(function);
    }

private:
    const KytRdbmsFilterProcessor& m_processor;
    bool m_found = false;
};

// A missing list names nothing.
bool Names(const ZolObjectP<KytIdentifierCollection>& list, std::wstring_view name)
{
    return list && std::ranges::any_of(*list, [name](const auto& item) { return item->GetText().IEquals(name); });
}

/// Null when the class has none that is stored.
const KytSmLpDataPropertyDefinition* PeekStoredFeatId(const KytSmLpClassDefinition& definition)
{
    // Only a feature class is asked for its feature id, and an id without a column is passed over
    // because it could not be selected.
    const auto* featId = definition.IsFeatureClass() ? definition.PeekFeatIdProperty() : nullptr;
    return featId && featId->PeekColumn() ? featId : nullptr;
}

/// The keyword, the items separated by commas and the clauses, written once into a text of the length they need.
ZolStringP JoinStatement(std::wstring_view keyword, const std::vector<ZolStringP>& items,
                         std::initializer_list<std::wstring_view> clauses)
{
    // One separator is counted for each item, which is one more than is written: "SELECT " with
    // A.X and A.Y reserves 15 characters for a text of 14.
    std::size_t length = keyword.size() + items.size();
    for (const ZolStringP& item : items)
        length += item.GetLength();
    for (const std::wstring_view clause : clauses)
        length += clause.size();

    std::wstring statement;
    statement.reserve(length);
    statement.append(keyword);
    // The separator starts empty and is a comma from the second item on.
    for (std::wstring_view separator; const ZolStringP& item : items)
        statement.append(std::exchange(separator, L",")).append(item.View());
    for (const std::wstring_view clause : clauses)
        statement.append(clause);
    return statement;
}

// Items are compared by their whole text, so a column and the same column with an AS name count as
// two.
void AddOnce(std::vector<ZolStringP>& items, ZolStringP item)
{
    if (std::ranges::count(items, item) == 0)
        items.push_back(std::move(item));
}

}  // namespace

// Tells whether an association can be joined into the select of its holder. The holder must have
// exactly one association to that class, this one included: aliases are kept by table name, so two
// associations to one table would share an alias and could not be told apart. With two properties
// that lead to the same class, neither is followed.
bool CanFollowAssociation(const KytSmLpClassDefinition& holder, const KytSmLpAssociationPropertyDefinition& property)
{
    const KytSmLpClassDefinition* associated = property.PeekAssociatedClass();
    const auto leadsThere = [associated](const auto& other) {
        if (other->GetPropertyType() != KytPropertyType::Association)
            return false;
        const auto association = ZolCast<KytSmLpAssociationPropertyDefinition>(other);
        return association && association->PeekAssociatedClass() == associated;
    };
    return associated && !property.IsReadOnly() && property.GetReverseMultiplicity() != L"m" &&
           !associated->IsFeatureClass() && std::ranges::count_if(*holder.PeekProperties(), leadsThere) == 1;
}

ZolObjectP<const KytSmLpClassDefinition> KytRdbmsFilterProcessor::FindClass(std::wstring_view className) const
{
    return m_connection.GetDbiConnection().GetSchemaLookup().GetClass(className);
}

// Sets up the state of one statement and has BuildStatement write it. The class, the options and
// the table names are put back on return, also when something raises. The layout, the parameters
// and the spatial parameters stay until the next call clears them.
ZolStringP KytRdbmsFilterProcessor::FilterToSql(const KytFilter* filter, std::wstring_view className,
                                                KytRdbmsSelectMode mode, KytRdbmsCallType callType,
                                                const KytRdbmsSelectOptions* options, bool forUpdate)
{
    // The class holds its whole schema, so it is let go of with the statement.
    const ScopedValue statementClass(m_class, FindClass(className));
    const ScopedValue statementOptions(m_options, options ? *options : KytRdbmsSelectOptions());
    // Table names are remembered by the address of their class, so they may not outlive the
    // classes of this statement.
    const ScopedValue statementTables(m_tableNames, {});
    m_joins.Clear();
    m_joins.SetColumnQualifying(GetDialect().qualifiesColumns);
    // Clear leaves the next letter as it is, so without this the same query would get other
    // aliases each time.
    if (m_options.reusable)
        m_joins.RestartLetters();
    m_usedClasses.clear();
    m_fromClause = m_whereClause = {};
    m_layout = {};
    m_parameters.clear();
    m_spatialParameters.clear();
    return BuildStatement(filter, className, mode, callType, forUpdate);
}

// Builds the parts in the order of their needs, not of their place in the text. The condition, the
// select list and the ending may each add joins, so BuildFromAndWhere has to come after all three.
ZolStringP KytRdbmsFilterProcessor::BuildStatement(const KytFilter* filter, std::wstring_view className,
                                                   KytRdbmsSelectMode mode, KytRdbmsCallType callType, bool forUpdate)
{
    // Only an ordinary select can do without an identity; the other modes are refused when the
    // class has none.
    const bool ordinary = mode == KytRdbmsSelectMode::Ordinary;
    const Identity identity = m_class ? GetClassIdentity(className) : Identity();
    if (!m_class || (!ordinary && identity.empty()))
        RefuseFilter(RdbmsMessage::NoTableOrPrimaryKey, className);

    AddUsedClass(*m_class);
    // With no first table this adds no join; it draws the alias that GetMainColumn and the FROM
    // clause use for the main table.
    m_joins.AddTableJoin({.secondTable = TableOf(*m_class)});
    Texts associated;
    if (ordinary)
        AddAssociationSelects(associated, *m_class, {});

    // Each of these may add joins, so the FROM clause is built last.
    ZolStringP condition = Capture([&] { Visit(filter); });
    TakeSpatialParameters();
    // The condition's values are set aside so that those of the select list gather alone and can
    // go in front. With s in the select list, f in the filter and h in HAVING, the result is s, f,
    // h, as their question marks stand in the text.
    std::vector<RdbmsValue> conditionParameters = std::exchange(m_parameters, {});
    // Rows of several classes can share the table, so the class ids narrow it. Ids 7 and 9 with a
    // filter give "IN (7,9) AND (filter)"; the parentheses keep an OR in the filter from letting
    // in rows of other classes.
    if (const auto* classId = m_class->PeekDiscriminator()) {
        const ZolStringP ids =
            ZolStringP::Join(m_class->GetFamilyIds(), L",", [](std::int64_t id) { return ZolStringP::FromNumber(id); });
        condition =
            GetMainColumn(*classId) + L" IN (" + ids + L")" + (filter ? L" AND (" + condition + L")" : condition);
    }
    const Texts items = BuildSelectList(identity, mode, associated);
    // The select list stands before the condition, though it is written after it.
    TakeSpatialParameters();
    m_parameters.insert(m_parameters.end(), std::make_move_iterator(conditionParameters.begin()),
                        std::make_move_iterator(conditionParameters.end()));
    // Runs before the FROM clause is written, since sorting or grouping by a property of an
    // associated class can add a join.
    const ZolStringP ending = Capture([&] {
        AppendGroupBy();
        AppendOrderBy();
        if (ordinary)
            AppendCollectionOrder(className);
        if (ordinary && forUpdate)
            AppendForUpdate();
    });
    BuildFromAndWhere(std::move(condition), callType, Capture([&] { AppendTableLockHint(mode, forUpdate); }));
    TakeSpatialParameters();

    // With an aggregate function among the selected items, the word DISTINCT is not put on the
    // rows.
    const bool distinctRows = m_options.distinct && !ContainsAggregateFunctions(m_options.selected);
    return JoinStatement(distinctRows ? L"SELECT DISTINCT " : L"SELECT ", items, {m_fromClause, m_whereClause, ending});
}

/// An object without an identity of its own has that of the nearest class on the way to it that has its own table.
KytRdbmsFilterProcessor::Identity KytRdbmsFilterProcessor::GetClassIdentity(std::wstring_view className) const
{
    const Class* identified = m_class.Peek();
    if (identified->PeekIdentityProperties()->IsEmpty()) {
        // Goes outwards one name at a time. For Road.Lane.Sign, where Sign has no table of its own
        // but Lane has, the first turn moves to Road.Lane and the second stops there, so the
        // identity is that of Lane. The result can be empty, which BuildStatement checks for.
        for (std::size_t dot; (dot = className.rfind(L'.')) != className.npos; className = className.substr(0, dot)) {
            const auto owner = FindClass(className.substr(0, dot));
            if (Lookup::HasOwnTable<KytSchemaException>(Lookup::GetObjectProperty(*owner, className.substr(dot + 1))))
                break;
            identified = owner.Peek();
        }
    }

    Identity identity;
    for (const auto& property : *identified->PeekIdentityProperties())
        identity.push_back(property.Peek());
    return identity;
}

// Chooses between three lists: the selected items, the key alone, or every column with those of
// the associated tables. Selected items come first in the choice, so they are used in any mode.
KytRdbmsFilterProcessor::Texts
KytRdbmsFilterProcessor::BuildSelectList(const Identity& identity, KytRdbmsSelectMode mode, const Texts& associated)
{
    // The reader fetches the rest of an abstract class's feature from its own class.
    const bool onlyKey =
        m_class->IsFeatureClass() && m_class->IsAbstract() && !identity.empty() && !HasItems(m_options.selected);
    Texts items;
    if (HasItems(m_options.selected) || onlyKey)
        m_layout = {};  // the associated tables are joined, but their columns are not listed
    if (HasItems(m_options.selected)) {
        AddSelectedItems(items, identity);
    } else if (mode == KytRdbmsSelectMode::Identity || onlyKey) {
        for (const auto* property : identity)
            items.push_back(GetMainColumn(*property));
        // The feature id may itself be part of the identity, so it is added only if it is not
        // there yet.
        if (const auto* featId = PeekStoredFeatId(*m_class))
            AddOnce(items, GetMainColumn(*featId));
    } else {
        // The associated columns stand first, in the order in which AddAssociationSelects entered
        // them in m_layout; the main table's columns follow.
        items = associated;
        items.push_back(GetEveryColumn(*m_class));
    }
    if (!onlyKey)
        AddOrderingItems(items, identity);
    return items;
}

// Lists what the caller selected, then the identity properties that are lacking. One identifier
// can give several columns, so m_layout notes how many belong to each; the added identity columns
// are not entered there.
void KytRdbmsFilterProcessor::AddSelectedItems(Texts& items, const Identity& identity)
{
    for (const auto& identifier : *m_options.selected) {
        const Texts columns = GetSelectItems(*identifier, /*outerJoins=*/false);
        items.insert(items.end(), columns.begin(), columns.end());
        m_layout.AddItem(identifier->GetText(), columns.size());
    }

    // An identity column would make every row differ under DISTINCT, and would be neither grouped
    // nor aggregated beside GROUP BY or an aggregate function, so it is added only where a row is
    // one feature.
    const bool rowsAreFeatures =
        !m_options.distinct && !HasItems(m_options.grouping) && !ContainsAggregateFunctions(m_options.selected);
    const auto* featId = PeekStoredFeatId(*m_class);
    // A selected feature id makes the other identity columns unnecessary.
    if (rowsAreFeatures && !(featId && Names(m_options.selected, featId->GetName())))
        for (const auto* property : identity)
            if (!Names(m_options.selected, property->GetName()))
                items.push_back(GetMainColumn(*property));
}

// Adds the columns that grouping and ordering use and the select list lacks. With nothing
// selected, a plain name counts as listed and only a dotted one such as Owner.City is added. With
// a selection, a name is added if it is neither selected nor part of the identity.
void KytRdbmsFilterProcessor::AddOrderingItems(Texts& items, const Identity& identity)
{
    const auto isLacking = [&](const ZolStringP& name) {
        if (!HasItems(m_options.selected))
            return name.Contains(L".");
        return !Names(m_options.selected, name) &&
               std::ranges::none_of(identity, [&](const auto* property) { return name.IEquals(property->GetName()); });
    };
    // A column that is both grouped and ordered by gives the same text twice, and AddOnce keeps
    // one.
    for (const auto& list : {m_options.grouping, m_options.ordering})
        if (list)
            for (const auto& identifier : *list)
                if (isLacking(identifier->GetText()))
                    for (const ZolStringP& column : GetSelectItems(*identifier, /*outerJoins=*/true))
                        AddOnce(items, column);
}

KytRdbmsFilterProcessor::Texts KytRdbmsFilterProcessor::GetSelectItems(const KytIdentifier& identifier, bool outerJoins)
{
    Texts items = GetIdentifierColumns(identifier, outerJoins, /*selected=*/true);
    // A computed identifier has no column name of its own, so its expression is given one. The
    // name goes on the first item, so there must be at least one.
    if (FinalCast<KytComputedIdentifier>(&identifier))
        items.front() += L" AS " + QuoteIdentifier(RequirePlainName(identifier.GetText()));
    return items;
}

/// Every column of the class's table, in its order: "alias.*", unless a double must be spelled out to keep its digits.
ZolStringP KytRdbmsFilterProcessor::GetEveryColumn(const Class& owner) const
{
    const ZolStringP& table = TableOf(owner);
    const KytSmPhColumnCollection& columns = *owner.PeekDbObject()->PeekDbObject()->PeekColumns();
    const auto plain = [](const auto& column) { return column->GetType() != KytSmPhColumnType::Double; };
    // A list spelled out must still have every column in the table's order, because
    // AddAssociationSelects enters the table's column count in m_layout for either form.
    if (GetDialect().exactDouble.empty() || std::ranges::all_of(columns, plain))
        return m_joins.QualifyColumn(table, L"*");
    return ZolStringP::Join(columns, L",", [&](const auto& column) { return GetSelectColumn(table, *column); });
}

/// A column of a table as the select list has it: under its own name, and a double with all its digits.
ZolStringP KytRdbmsFilterProcessor::GetSelectColumn(std::wstring_view table, const KytSmPhColumn& column) const
{
    const ZolStringP name = column.GetDbName();
    ZolStringP qualified = m_joins.QualifyColumn(table, name);
    if (column.GetType() != KytSmPhColumnType::Double || GetDialect().exactDouble.empty())
        return qualified;
    // The formatted value is an expression, so AS gives it back the name of its column.
    ZolStringP exact = FormatWithText(GetDialect().exactDouble, qualified);
    exact += L" AS ";
    exact += name;
    return exact;
}

// The main table must have been joined already: before that it has no alias, and the column would
// be qualified by the table name.
ZolStringP KytRdbmsFilterProcessor::GetMainColumn(const KytSmLpDataPropertyDefinition& property) const
{
    return m_joins.QualifyColumn(TableOf(*m_class), Lookup::GetColumnQName(property));
}

const ZolStringP& KytRdbmsFilterProcessor::TableOf(const Class& definition) const
{
    // Looked up once for each class and then taken from the list, as the name is needed for nearly
    // every column.
    const auto known = std::ranges::find(m_tableNames, &definition, &std::pair<const Class*, ZolStringP>::first);
    if (known != m_tableNames.end())
        return known->second;
    return m_tableNames.emplace_back(&definition, Lookup::GetTableQName(definition)).second;
}

/// `path` holds the classes on the way here, so that a circle of associations is not followed round.
void KytRdbmsFilterProcessor::AddAssociationSelects(Texts& items, const Class& holder, std::vector<const Class*> path,
                                                    const ZolStringP& scope)
{
    // The path is passed by value, so a class met in one branch does not block it in a sibling
    // branch.
    path.push_back(&holder);
    for (const auto& property : *holder.PeekProperties()) {
        // Only an association's type says so, and no subclass may say otherwise: the cast is for those alone.
        if (property->GetPropertyType() != KytPropertyType::Association)
            continue;
        const auto association = ZolCast<KytSmLpAssociationPropertyDefinition>(property);
        if (!association)
            continue;
        if (!CanFollowAssociation(holder, *association) ||
            std::ranges::count(path, association->PeekAssociatedClass()) > 0)
            return;

        // An outer join keeps the rows that have no associated object.
        const Class& associated = JoinAssociation(holder, *association, /*outer=*/true);
        const ZolStringP everything = GetEveryColumn(associated);
        // Two ways to the same class give the same text; its columns are then listed and counted
        // once.
        if (std::ranges::count(items, everything) == 0) {
            items.push_back(everything);
            m_layout.AddItem(scope + property->GetName(),
                             associated.PeekDbObject()->GetDbObject()->GetColumns()->GetCount());
        }
        // The scope makes dotted names: an Address below Owner is entered as Owner.Address, after
        // Owner itself.
        AddAssociationSelects(items, associated, path, scope + property->GetName() + L".");
    }
}

void KytRdbmsFilterProcessor::BuildFromAndWhere(ZolStringP condition, KytRdbmsCallType callType,
                                                std::wstring_view lockHint)
{
    ZolStringP extraJoins;
    for (const Class* used : m_usedClasses) {
        if (callType == KytRdbmsCallType::Delete) {
            const ZolStringP extra = GetTableCondition(*used);
            if (extra.IsEmpty())
                break;
            // In a delete the extra condition goes into the WHERE clause, where other calls get an
            // inner join.
            condition = condition.IsEmpty() ? extra : extra + L" AND " + condition;
        } else {
            const ExtraJoin extra = GetTableJoin(*used, callType);
            if (extra.condition.IsEmpty())
                break;
            extraJoins = L" INNER JOIN " + extra.table + L" ON " + extra.condition + extraJoins;
        }
    }
    const ZolStringP joins = m_joins.GetJoinText() + extraJoins;
    // Without qualified names, a column that two joined tables share would be ambiguous, so any
    // join is refused.
    if (!m_joins.QualifiesColumns() && !joins.IsEmpty())
        RefuseFilter(RdbmsMessage::JoinNeedsQualifiedNames, m_class->GetName());
    // The lock hint belongs to the main table and so stands before the joins.
    m_fromClause = L" FROM " + m_joins.GetTableText(TableOf(*m_class)) + lockHint + joins;
    m_whereClause = condition.IsEmpty() ? condition : L" WHERE " + condition;
}

// Writes the keyword before the first item and a comma before the others, so an empty list writes
// nothing at all. Two names sorted upwards give " ORDER BY A.X ASC , A.Y ASC ".
void KytRdbmsFilterProcessor::AppendSortList(std::wstring_view keyword, const ZolObjectP<KytIdentifierCollection>& list,
                                             std::wstring_view direction)
{
    if (!list)
        return;
    // Computed names can be referred to here and in HAVING, but not while the WHERE condition is
    // written.
    const ScopedValue visible(m_computedNamesVisible, true);
    for (const auto& identifier : *list) {
        AppendString(std::exchange(keyword, L", "));
        AppendIdentifierColumn(*identifier, /*outerJoins=*/true);
        AppendString(direction);
    }
}

void KytRdbmsFilterProcessor::AppendGroupBy()
{
    AppendSortList(L" GROUP BY ", m_options.grouping, {});
    // The condition does not depend on a grouping list: HAVING is also written without GROUP BY.
    if (m_options.groupingCondition) {
        const ScopedValue visible(m_computedNamesVisible, true);
        AppendString(L" HAVING ");
        Visit(m_options.groupingCondition.Peek());
    }
}

// One direction holds for all the names, and anything but Descending sorts upwards.
void KytRdbmsFilterProcessor::AppendOrderBy()
{
    const bool descending = m_options.orderingOption == KytOrderingOption::Descending;
    AppendSortList(L" ORDER BY ", m_options.ordering, descending ? L" DESC " : L" ASC ");
}

/// The objects of an ordered collection come in its order, after any that the caller asks for.
void KytRdbmsFilterProcessor::AppendCollectionOrder(std::wstring_view className)
{
    const std::size_t dot = className.rfind(L'.');
    // Only a dotted class name leads through an object property and can mean a collection.
    if (dot == className.npos)
        return;

    const auto owner = FindClass(className.substr(0, dot));
    const KytSmLpObjectPropertyDefinition& collection = Lookup::GetObjectProperty(*owner, className.substr(dot + 1));
    const KytSmLpDataPropertyDefinition* key = collection.PeekIdentityProperty();
    if (collection.GetObjectType() != KytObjectType::OrderedCollection || !key || !key->PeekColumn() ||
        Names(m_options.ordering, key->GetName()))
        return;

    // Must run after AppendOrderBy: if that wrote a list, this goes on with a comma, otherwise it
    // writes the keyword itself.
    AppendString(HasItems(m_options.ordering) ? L", " : L" order by ");
    AppendString(Lookup::GetColumnQName(*key) +
                 (collection.GetOrderType() == KytOrderType::Descending ? L" desc " : L" "));
}

bool KytRdbmsFilterProcessor::ContainsAggregateFunctions(const ZolObjectP<KytIdentifierCollection>& identifiers) const
{
    // One finder serves all the items, because the search ends at the first hit.
    FindAggregate aggregate(*this);
    return identifiers && std::ranges::any_of(*identifiers, [&](const auto& item) { return aggregate.IsIn(*item); });
}
